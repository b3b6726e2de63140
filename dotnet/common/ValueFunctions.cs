// The bridge runtime's flat functions that make, fill, read and free its strings and value arrays,
// and the one that lets a new wrapper take another wrapper's Java object.
using System;
using System.Runtime.InteropServices;
using System.Security;

namespace BVXCommon
{
    // The runtime's flat functions of its strings and value arrays. A null object is a no-op
    // there, and "_Destroy" accepts null. They are called in cdecl in every build: most of them
    // have no stdcall twin in the Windows runtime.
    [SuppressUnmanagedCodeSecurity]
    internal static class ValueFunctions
    {
        private const string Runtime = NativeLibraries.Common;
        private const CallingConvention Cdecl = CallingConvention.Cdecl;

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr JString_Create();
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void JString_Destroy(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void JString_setASCII(IntPtr p, IntPtr text);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr JString_getASCII(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern int JString_getLength(IntPtr p);

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr JStringArray_Create();
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void JStringArray_Destroy(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern int JStringArray_getLength(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void JStringArray_getElementAt(IntPtr p, int index, IntPtr result);

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr DoubleArray_Create();
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void DoubleArray_Destroy(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void DoubleArray_setDoubleValues(IntPtr p, IntPtr values, int count);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr DoubleArray_getDoubleValues(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern int DoubleArray_getLength(IntPtr p);

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr IntArray_Create();
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void IntArray_Destroy(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void IntArray_setIntValues(IntPtr p, IntPtr values, int count);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr IntArray_getIntValues(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern int IntArray_getLength(IntPtr p);

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr ShortArray_Create();
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void ShortArray_Destroy(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void ShortArray_setShortValues(IntPtr p, IntPtr values, int count);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr ShortArray_getShortValues(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern int ShortArray_getLength(IntPtr p);

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr CharArray_Create();
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void CharArray_Destroy(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void CharArray_setCharValues(IntPtr p, IntPtr values, int count);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr CharArray_getCharValues(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern int CharArray_getLength(IntPtr p);

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr FloatArray_Create();
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void FloatArray_Destroy(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern IntPtr FloatArray_getFloatValues(IntPtr p);
        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern int FloatArray_getLength(IntPtr p);

        [DllImport(Runtime, CallingConvention = Cdecl)] internal static extern void BaseJavaClass_castInto(IntPtr env, IntPtr source, IntPtr target);
    }
}
