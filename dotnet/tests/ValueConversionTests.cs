// Strings and value arrays through the conversion classes, natively made values into managed ones
// and managed ones into native ones, with no JVM involved. Each family of each assembly has a
// conversion class of its own, and each is held to the same cases.
extern alias Varq;

using System;
using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using BVXCommon;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class ValueConversionTests
    {
        private static readonly Type[] KalvadorConversions = { typeof(NETUtilities), typeof(CCoUtilities) };
        private static readonly Type[] VarqConversions = { typeof(Varq::BVXCommon.NETUtilities), typeof(Varq::BVXCommon.CCoUtilities) };
        public static readonly Type[] AllConversions = KalvadorConversions.Concat(VarqConversions).ToArray();

        // Each kind's extremes, and no element at all.
        private static readonly Array[] Values =
        {
            new Double[] { 1.5, -2.25, Double.MaxValue, Double.Epsilon, Double.NaN }, new Double[0],
            new Int32[] { Int32.MinValue, -1, 0, Int32.MaxValue }, new Int32[0],
            new Int16[] { Int16.MinValue, -1, 0, Int16.MaxValue }, new Int16[0],
            new SByte[] { SByte.MinValue, -1, 0, SByte.MaxValue }, new SByte[0],
            new Single[] { 0.25f, -3.5f, Single.MaxValue, Single.Epsilon }, new Single[0],
        };

        public static IEnumerable<object[]> StringCases()
        {
            return AllConversions.SelectMany(c => Samples.Texts.Select(t => new object[] { c, t }));
        }

        // Every conversion class converts each value kind both ways, but for floats, which only the
        // driver's classes bring back and none takes.
        public static IEnumerable<object[]> FromManagedCases()
        {
            return AllConversions.SelectMany(c => Values.Where(v => !(v is Single[])).Select(v => new object[] { c, v }));
        }

        public static IEnumerable<object[]> ToManagedCases()
        {
            return AllConversions.SelectMany(c => Values.Where(v => !(v is Single[]) || KalvadorConversions.Contains(c))
                                                        .Select(v => new object[] { c, v }));
        }

        [TestCaseSource("StringCases")]
        public void AStringCrossesToNativeTextAndBackUnchanged(Type conversions, string text)
        {
            IntPtr native = Runtime.JString_Create();
            FromManaged(conversions, typeof(String), text, native);
            Assert.AreEqual(text, ToManaged(conversions, "JString", native));
        }

        [Test]
        public void TheNativeTextIsTheJvmsModifiedUtf8()
        {
            IntPtr s = Runtime.JString_Create();
            NETUtilities.convertFromManagedString("é\u0000𝄞", new JString(s));
            CollectionAssert.AreEqual(new byte[] { 0xC3, 0xA9, 0xC0, 0x80, 0xED, 0xA0, 0xB4, 0xED, 0xB4, 0x9E }, Runtime.Bytes(s));
            Runtime.JString_Destroy(s);
            // Standard four-byte UTF-8 from native callers reads as well; broken bytes become U+FFFD.
            Assert.AreEqual("𝄞", NETUtilities.convertToManagedString(new JString(Runtime.NativeString(0xF0, 0x9D, 0x84, 0x9E))));
            Assert.AreEqual("a\uFFFDb\uFFFD", NETUtilities.convertToManagedString(new JString(Runtime.NativeString(0x61, 0xFF, 0x62, 0xC3))));
        }

        [Test]
        public void NullAndTextlessStringsBecomeEmptyStrings()
        {
            Assert.AreEqual("", NETUtilities.convertToManagedString(new JString(Runtime.JString_Create())));
            IntPtr s = Runtime.JString_Create();
            NETUtilities.convertFromManagedString(null, new JString(s));
            Assert.AreNotEqual(IntPtr.Zero, Runtime.JString_getASCII(s));
            Assert.AreEqual(0, Runtime.JString_getLength(s));
            Runtime.JString_Destroy(s);
        }

        [TestCaseSource("FromManagedCases")]
        public void AManagedArrayFillsANativeArrayElementByElement(Type conversions, Array values)
        {
            NativeArrayKind kind = NativeArrayKind.Of(values);
            IntPtr native = kind.Create();
            FromManaged(conversions, values.GetType(), values, native);
            Assert.AreEqual(values.Length, kind.Length(native));
            for (int i = 0; i < values.Length; i++)
                Assert.AreEqual(values.GetValue(i), kind.ElementAt(native, i), "element " + i);
            kind.Destroy(native);
        }

        [TestCaseSource("ToManagedCases")]
        public void ANativeArrayBecomesAManagedArrayOfItsElements(Type conversions, Array values)
        {
            NativeArrayKind kind = NativeArrayKind.Of(values);
            object managed = ToManaged(conversions, kind.Name, kind.CreateFrom(values));
            Assert.AreEqual(values.GetType(), managed.GetType());
            CollectionAssert.AreEqual(values, (Array)managed);
        }

        [TestCaseSource("AllConversions")]
        public void AStringArrayBecomesManagedStrings(Type conversions)
        {
            IntPtr[] elements = { Runtime.NativeString(0x61), Runtime.NativeString(0xC3, 0xBC), Runtime.JString_Create() };
            IntPtr array = Runtime.JStringArray_Create_1(elements, 3);
            CollectionAssert.AreEqual(new[] { "a", "ü", "" }, (Array)ToManaged(conversions, "JStringArray", array));
            foreach (IntPtr e in elements)
                Runtime.JString_Destroy(e);
            Assert.AreEqual(0, ((Array)ToManaged(conversions, "JStringArray", Runtime.JStringArray_Create_1(new IntPtr[0], 0))).Length);
        }

        // convertFromManagedString or convertFromManagedArray of the managed type, given the native
        // value that it fills as the value type of the conversion's own assembly.
        private static void FromManaged(Type conversions, Type managedType, object managed, IntPtr native)
        {
            string name = managedType == typeof(String) ? "convertFromManagedString" : "convertFromManagedArray";
            MethodInfo conversion = conversions.GetMethods()
                .Single(m => m.Name == name && m.GetParameters()[0].ParameterType == managedType);
            conversion.Invoke(null, new[] { managed, NativeValue(conversion, native) });
        }

        // convertToManagedString or convertToManagedArray of the native type named; the conversion
        // frees the native value.
        private static object ToManaged(Type conversions, string nativeType, IntPtr native)
        {
            string name = nativeType == "JString" ? "convertToManagedString" : "convertToManagedArray";
            MethodInfo conversion = conversions.GetMethods()
                .Single(m => m.Name == name && m.GetParameters()[0].ParameterType.Name == nativeType);
            return conversion.Invoke(null, new[] { NativeValue(conversion, native) });
        }

        private static object NativeValue(MethodInfo conversion, IntPtr native)
        {
            return Activator.CreateInstance(conversion.GetParameters().Last().ParameterType, native);
        }
    }

    // The runtime's value array of one element type, through its flat functions.
    internal sealed class NativeArrayKind
    {
        internal string Name;
        internal Func<IntPtr> Create;
        internal Func<Array, IntPtr> CreateFrom;
        internal Func<IntPtr, int> Length;
        internal Func<IntPtr, int, object> ElementAt;
        internal Action<IntPtr> Destroy;

        private static readonly Dictionary<Type, NativeArrayKind> kinds = new Dictionary<Type, NativeArrayKind>
        {
            [typeof(Double)] = new NativeArrayKind
            {
                Name = "DoubleArray", Create = Runtime.DoubleArray_Create, Length = Runtime.DoubleArray_getLength,
                CreateFrom = v => Runtime.DoubleArray_Create_1((Double[])v, v.Length),
                ElementAt = (a, i) => Runtime.DoubleArray_getElementAt(a, i), Destroy = Runtime.DoubleArray_Destroy,
            },
            [typeof(Int32)] = new NativeArrayKind
            {
                Name = "IntArray", Create = Runtime.IntArray_Create, Length = Runtime.IntArray_getLength,
                CreateFrom = v => Runtime.IntArray_Create_1((Int32[])v, v.Length),
                ElementAt = (a, i) => Runtime.IntArray_getElementAt(a, i), Destroy = Runtime.IntArray_Destroy,
            },
            [typeof(Int16)] = new NativeArrayKind
            {
                Name = "ShortArray", Create = Runtime.ShortArray_Create, Length = Runtime.ShortArray_getLength,
                CreateFrom = v => Runtime.ShortArray_Create_1((Int16[])v, v.Length),
                ElementAt = (a, i) => Runtime.ShortArray_getElementAt(a, i), Destroy = Runtime.ShortArray_Destroy,
            },
            [typeof(SByte)] = new NativeArrayKind
            {
                Name = "CharArray", Create = Runtime.CharArray_Create, Length = Runtime.CharArray_getLength,
                CreateFrom = v => Runtime.CharArray_Create_1((SByte[])v, v.Length),
                ElementAt = (a, i) => Runtime.CharArray_getElementAt(a, i), Destroy = Runtime.CharArray_Destroy,
            },
            [typeof(Single)] = new NativeArrayKind
            {
                Name = "FloatArray", CreateFrom = v => Runtime.FloatArray_Create_1((Single[])v, v.Length),
            },
        };

        internal static NativeArrayKind Of(Array values)
        {
            return kinds[values.GetType().GetElementType()];
        }
    }
}
