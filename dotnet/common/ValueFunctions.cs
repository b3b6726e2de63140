// The bridge runtime's flat functions that make, fill, read and free its strings and value arrays,
// and the one that lets a new wrapper take another wrapper's Java object.
using System;
using System.Runtime.InteropServices;
using System.Security;

namespace BVXCommon
{
    // The runtime's flat functions of its strings and value arrays. A null object is a no-op
    // there, and "_Destroy" accepts null.
    [SuppressUnmanagedCodeSecurity]
    internal static class ValueFunctions
    {
        [DllImport("common")] internal static extern IntPtr JString_Create();
        [DllImport("common")] internal static extern void JString_Destroy(IntPtr p);
        [DllImport("common")] internal static extern void JString_setASCII(IntPtr p, IntPtr text);
        [DllImport("common")] internal static extern IntPtr JString_getASCII(IntPtr p);
        [DllImport("common")] internal static extern int JString_getLength(IntPtr p);

        [DllImport("common")] internal static extern IntPtr JStringArray_Create();
        [DllImport("common")] internal static extern void JStringArray_Destroy(IntPtr p);
        [DllImport("common")] internal static extern int JStringArray_getLength(IntPtr p);
        [DllImport("common")] internal static extern void JStringArray_getElementAt(IntPtr p, int index, IntPtr result);

        [DllImport("common")] internal static extern IntPtr DoubleArray_Create();
        [DllImport("common")] internal static extern void DoubleArray_Destroy(IntPtr p);
        [DllImport("common")] internal static extern void DoubleArray_setDoubleValues(IntPtr p, IntPtr values, int count);
        [DllImport("common")] internal static extern IntPtr DoubleArray_getDoubleValues(IntPtr p);
        [DllImport("common")] internal static extern int DoubleArray_getLength(IntPtr p);

        [DllImport("common")] internal static extern IntPtr IntArray_Create();
        [DllImport("common")] internal static extern void IntArray_Destroy(IntPtr p);
        [DllImport("common")] internal static extern void IntArray_setIntValues(IntPtr p, IntPtr values, int count);
        [DllImport("common")] internal static extern IntPtr IntArray_getIntValues(IntPtr p);
        [DllImport("common")] internal static extern int IntArray_getLength(IntPtr p);

        [DllImport("common")] internal static extern IntPtr ShortArray_Create();
        [DllImport("common")] internal static extern void ShortArray_Destroy(IntPtr p);
        [DllImport("common")] internal static extern void ShortArray_setShortValues(IntPtr p, IntPtr values, int count);
        [DllImport("common")] internal static extern IntPtr ShortArray_getShortValues(IntPtr p);
        [DllImport("common")] internal static extern int ShortArray_getLength(IntPtr p);

        [DllImport("common")] internal static extern IntPtr CharArray_Create();
        [DllImport("common")] internal static extern void CharArray_Destroy(IntPtr p);
        [DllImport("common")] internal static extern void CharArray_setCharValues(IntPtr p, IntPtr values, int count);
        [DllImport("common")] internal static extern IntPtr CharArray_getCharValues(IntPtr p);
        [DllImport("common")] internal static extern int CharArray_getLength(IntPtr p);

        [DllImport("common")] internal static extern IntPtr FloatArray_Create();
        [DllImport("common")] internal static extern void FloatArray_Destroy(IntPtr p);
        [DllImport("common")] internal static extern IntPtr FloatArray_getFloatValues(IntPtr p);
        [DllImport("common")] internal static extern int FloatArray_getLength(IntPtr p);

        [DllImport("common")] internal static extern void BaseJavaClass_castInto(IntPtr env, IntPtr source, IntPtr target);
    }
}
