// What every binding class does with the native object that it owns.
using System;
using System.Runtime.InteropServices;

namespace BVXCommon
{
    // Marks the constructor through which a binding object takes a native object that the binding
    // made for it (an object result, an element of an array result) instead of making its own.
    internal enum Owned
    {
        Pointer
    }

    internal static class NativeObjects
    {
        // The owned native object of a binding object that has one; a disposed object has none,
        // and no operation may reach freed memory through it.
        internal static IntPtr Live(IntPtr pointer, object owner)
        {
            if (pointer == IntPtr.Zero)
                throw new ObjectDisposedException(owner.GetType().Name);
            return pointer;
        }

        // Makes a new native wrapper refer to the Java object of another one, as the native copy
        // assignment does (both classes derive from the runtime's BaseJavaClass alone).
        internal static void Adopt(IntPtr source, IntPtr target)
        {
            ValueFunctions.BaseJavaClass_castInto(IntPtr.Zero, source, target);
        }

        // New native wrappers of the elements of a native wrapper array, each the caller's own.
        internal static IntPtr[] CopyElements(IntPtr array, Func<IntPtr, int> length, Func<IntPtr, IntPtr, int, int> copy)
        {
            int count = length(array);
            if (count <= 0)
                return new IntPtr[0];
            IntPtr block = Marshal.AllocHGlobal(count * IntPtr.Size);
            try
            {
                int made = copy(array, block, count);
                IntPtr[] elements = new IntPtr[made];
                for (int i = 0; i < made; i++)
                    elements[i] = Marshal.ReadIntPtr(block, i * IntPtr.Size);
                return elements;
            }
            finally
            {
                Marshal.FreeHGlobal(block);
            }
        }
    }

    // Java booleans are Int16 values, 0 or 1, on the managed side and unsigned chars natively where
    // the native side does not take them as short (the Windows driver and processing libraries do).
    internal static class JavaBooleans
    {
        // Any nonzero value means true.
        internal static byte ToNative(Int16 value)
        {
            return (byte)(value != 0 ? 1 : 0);
        }

        internal static Int16 ToManaged(byte value)
        {
            return (Int16)(value != 0 ? 1 : 0);
        }

        // A Java boolean[] arrives natively as one int per element.
        internal static Int16[] ToManaged(Int32[] values)
        {
            Int16[] result = new Int16[values.Length];
            for (int i = 0; i < values.Length; i++)
                result[i] = (Int16)(values[i] != 0 ? 1 : 0);
            return result;
        }
    }
}
