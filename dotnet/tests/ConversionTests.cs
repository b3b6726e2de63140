// The conversion class: strings in the JVM's 8-bit text, value arrays, and wrapper arrays.
using System;
using System.Linq;
using System.Text;
using BVXCommon;
using Kalvador;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class ConversionTests
    {
        internal static readonly string[] Texts = { "", "plain", "Grüße aus Köln", "µm → nm ✓", "clef 𝄞 sign", "a\u0000b" };

        [TestCaseSource("Texts")]
        public void StringsCrossToJavaAndBackUnchanged(string text)
        {
            using (NETWrapper wrapper = new NETWrapper())
            {
                wrapper.openAllSpectrometers();
                Assert.AreEqual(1, wrapper.setEEPromInfo(0, 5, text));
                Assert.AreEqual(text, wrapper.getEEPromInfo(0, 5));
            }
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

        [Test]
        public void ValueArraysCrossElementByElement()
        {
            IntPtr d = Runtime.DoubleArray_Create();
            NETUtilities.convertFromManagedArray(new Double[] { 1.5, -0.0, Double.MaxValue }, new DoubleArray(d));
            CollectionAssert.AreEqual(new Double[] { 1.5, -0.0, Double.MaxValue }, NETUtilities.convertToManagedArray(new DoubleArray(d)));

            IntPtr empty = Runtime.DoubleArray_Create();
            NETUtilities.convertFromManagedArray(new Double[0], new DoubleArray(empty));
            Assert.AreEqual(0, Runtime.DoubleArray_getLength(empty));
            Assert.AreEqual(0, NETUtilities.convertToManagedArray(new DoubleArray(empty)).Length);

            Int32[] ints = { Int32.MinValue, 0, 7 };
            CollectionAssert.AreEqual(ints, NETUtilities.convertToManagedArray(new IntArray(Runtime.IntArray_Create_1(ints, 3))));
            Int16[] shorts = { -32768, 1, 32767 };
            CollectionAssert.AreEqual(shorts, NETUtilities.convertToManagedArray(new ShortArray(Runtime.ShortArray_Create_1(shorts, 3))));
            SByte[] bytes = { -128, 0, 127 };
            CollectionAssert.AreEqual(bytes, NETUtilities.convertToManagedArray(new CharArray(Runtime.CharArray_Create_1(bytes, 3))));
            Single[] floats = { 0.25f, -3.5f };
            CollectionAssert.AreEqual(floats, NETUtilities.convertToManagedArray(new FloatArray(Runtime.FloatArray_Create_1(floats, 2))));
        }

        [Test]
        public void ManagedArgumentsAreCopiedAndLeftUnchanged()
        {
            using (NETCoefficients c = new NETCoefficients())
            {
                Double[] wl = { 400.0, 0.5, 0.0, 0.0 };
                c.setWlCoefficients(wl);
                wl[0] = 1.0;
                Assert.AreEqual(400.0, c.getWlCoefficients()[0]);
                Assert.Throws<NullReferenceException>(() => c.setWlCoefficients(null));
                Assert.AreEqual(400.0, c.getWlIntercept());
            }
            using (NETWrapper wrapper = new NETWrapper())
            using (NETWrapperExtensions extensions = wrapper.getWrapperExtensions())
                Assert.Throws<NullReferenceException>(() => extensions.setBadPixels(0, null));
        }

        [Test]
        public void AStringArrayBecomesManagedStrings()
        {
            IntPtr[] elements = { Runtime.NativeString(0x61), Runtime.NativeString(0xC3, 0xBC), Runtime.JString_Create() };
            IntPtr array = Runtime.JStringArray_Create_1(elements, 3);
            CollectionAssert.AreEqual(new[] { "a", "ü", "" }, NETUtilities.convertToManagedArray(new JStringArray(array)));
            foreach (IntPtr e in elements)
                Runtime.JString_Destroy(e);
            using (NETCoefficients c = new NETCoefficients())
                Assert.That(c.getDescriptions(), Is.Not.Empty);
        }

        [Test]
        public void AWrapperArrayBecomesIndependentBindingObjects()
        {
            NETCoefficients[] sources = { new NETCoefficients(), new NETCoefficients(), new NETCoefficients() };
            for (int i = 0; i < 3; i++)
                sources[i].setWlIntercept(100.0 * i);
            IntPtr array = Native.CoefficientsArray_Create_1(sources.Select(s => s.getPointerToUnmanagedObject()).ToArray(), 3);
            NETCoefficients[] managed = NETUtilities.convertToManagedArray(new CoefficientsArray(array));
            Assert.AreEqual(3, managed.Length);
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(100.0 * i, managed[i].getWlIntercept());
                Assert.AreNotEqual(sources[i].getPointerToUnmanagedObject(), managed[i].getPointerToUnmanagedObject());
            }
            managed[0].Dispose();
            managed[1].setWlIntercept(7.0);
            Assert.AreEqual(7.0, sources[1].getWlIntercept(), "the same Java object");
            Assert.AreEqual(200.0, managed[2].getWlIntercept());
            foreach (var c in managed.Concat(sources))
                c.Dispose();
        }

        private static class Native
        {
            [System.Runtime.InteropServices.DllImport("Kalvador")]
            internal static extern IntPtr CoefficientsArray_Create_1(IntPtr[] elements, int count);
        }
    }
}
