// The conversion class with the JVM: strings and arrays that reach Java and come back from it.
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
        [TestCaseSource(typeof(Samples), "Texts")]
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
        public void AStringArrayResultBecomesManagedStrings()
        {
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
