// Conversions between managed strings and arrays and the bridge runtime's native values. Arrays
// are copied element by element through a native buffer; no managed array is pinned or handed to
// native code. A native value given to a "ToManaged" conversion belongs to it and is freed.
using System;
using System.Runtime.InteropServices;

namespace BVXCommon
{
    internal static class ValueConversions
    {
        internal static void FromManaged(String managedString, IntPtr jstring)
        {
            // A null string crosses as the empty string: the runtime needs text.
            byte[] bytes = JavaText.Encode(managedString ?? String.Empty);
            IntPtr text = Marshal.AllocHGlobal(bytes.Length + 1);
            try
            {
                Marshal.Copy(bytes, 0, text, bytes.Length);
                Marshal.WriteByte(text, bytes.Length, 0);
                ValueFunctions.JString_setASCII(jstring, text);
            }
            finally
            {
                Marshal.FreeHGlobal(text);
            }
        }

        internal static String ToManagedString(IntPtr jstring)
        {
            try
            {
                return JavaText.Decode(ValueFunctions.JString_getASCII(jstring), ValueFunctions.JString_getLength(jstring));
            }
            finally
            {
                ValueFunctions.JString_Destroy(jstring);
            }
        }

        internal static String[] ToManagedJStringArray(IntPtr array)
        {
            try
            {
                String[] managed = new String[Math.Max(0, ValueFunctions.JStringArray_getLength(array))];
                for (int i = 0; i < managed.Length; i++)
                {
                    IntPtr element = ValueFunctions.JString_Create();
                    ValueFunctions.JStringArray_getElementAt(array, i, element);
                    managed[i] = ToManagedString(element);
                }
                return managed;
            }
            finally
            {
                ValueFunctions.JStringArray_Destroy(array);
            }
        }

        internal static void FromManaged(Double[] managedArray, IntPtr doubleArray)
        {
            FromManaged(managedArray.Length, sizeof(double), doubleArray, ValueFunctions.DoubleArray_setDoubleValues,
                        buffer => Marshal.Copy(managedArray, 0, buffer, managedArray.Length));
        }

        internal static void FromManaged(Int32[] managedArray, IntPtr intArray)
        {
            FromManaged(managedArray.Length, sizeof(int), intArray, ValueFunctions.IntArray_setIntValues,
                        buffer => Marshal.Copy(managedArray, 0, buffer, managedArray.Length));
        }

        internal static void FromManaged(Int16[] managedArray, IntPtr shortArray)
        {
            FromManaged(managedArray.Length, sizeof(short), shortArray, ValueFunctions.ShortArray_setShortValues,
                        buffer => Marshal.Copy(managedArray, 0, buffer, managedArray.Length));
        }

        internal static void FromManaged(SByte[] managedArray, IntPtr charArray)
        {
            FromManaged(managedArray.Length, 1, charArray, ValueFunctions.CharArray_setCharValues, buffer =>
            {
                for (int i = 0; i < managedArray.Length; i++)
                    Marshal.WriteByte(buffer, i, unchecked((byte)managedArray[i]));
            });
        }

        internal static Double[] ToManagedDoubleArray(IntPtr array)
        {
            return ToManaged<Double>(array, ValueFunctions.DoubleArray_getLength, ValueFunctions.DoubleArray_Destroy,
                                     (managed, values) => Marshal.Copy(ValueFunctions.DoubleArray_getDoubleValues(values), managed, 0, managed.Length));
        }

        internal static Int32[] ToManagedIntArray(IntPtr array)
        {
            return ToManaged<Int32>(array, ValueFunctions.IntArray_getLength, ValueFunctions.IntArray_Destroy,
                                    (managed, values) => Marshal.Copy(ValueFunctions.IntArray_getIntValues(values), managed, 0, managed.Length));
        }

        internal static Int16[] ToManagedShortArray(IntPtr array)
        {
            return ToManaged<Int16>(array, ValueFunctions.ShortArray_getLength, ValueFunctions.ShortArray_Destroy,
                                    (managed, values) => Marshal.Copy(ValueFunctions.ShortArray_getShortValues(values), managed, 0, managed.Length));
        }

        internal static Single[] ToManagedFloatArray(IntPtr array)
        {
            return ToManaged<Single>(array, ValueFunctions.FloatArray_getLength, ValueFunctions.FloatArray_Destroy,
                                     (managed, values) => Marshal.Copy(ValueFunctions.FloatArray_getFloatValues(values), managed, 0, managed.Length));
        }

        internal static SByte[] ToManagedCharArray(IntPtr array)
        {
            return ToManaged<SByte>(array, ValueFunctions.CharArray_getLength, ValueFunctions.CharArray_Destroy, (managed, values) =>
            {
                IntPtr bytes = ValueFunctions.CharArray_getCharValues(values);
                for (int i = 0; i < managed.Length; i++)
                    managed[i] = unchecked((sbyte)Marshal.ReadByte(bytes, i));
            });
        }

        // Copies `count` managed values into a native buffer of their own, hands that to the native
        // array's setter (which copies them again) and frees it.
        private static void FromManaged(int count, int elementSize, IntPtr array, Action<IntPtr, IntPtr, int> set, Action<IntPtr> fill)
        {
            IntPtr buffer = Marshal.AllocHGlobal(Math.Max(count, 1) * elementSize);
            try
            {
                fill(buffer);
                set(array, buffer, count);
            }
            finally
            {
                Marshal.FreeHGlobal(buffer);
            }
        }

        // A managed array of the native array's length, filled by `copy`; the native array is freed.
        private static T[] ToManaged<T>(IntPtr array, Func<IntPtr, int> length, Action<IntPtr> destroy, Action<T[], IntPtr> copy)
        {
            try
            {
                T[] managed = new T[Math.Max(0, length(array))];
                if (managed.Length > 0)
                    copy(managed, array);
                return managed;
            }
            finally
            {
                destroy(array);
            }
        }
    }
}
