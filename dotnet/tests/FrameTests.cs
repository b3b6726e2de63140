// Ownership of the native object: construction, adoption, replacement and disposal.
using System;
using Kalvador;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class FrameTests
    {
        [Test]
        public void TheConstructorFromANativePointerMakesAnotherWrapperOfTheSameJavaObject()
        {
            using (NETCoefficients original = new NETCoefficients())
            {
                NETCoefficients twin = new NETCoefficients(original.getPointerToUnmanagedObject());
                Assert.AreNotEqual(original.getPointerToUnmanagedObject(), twin.getPointerToUnmanagedObject());
                twin.setWlFirst(0.125);
                Assert.AreEqual(0.125, original.getWlFirst());
                twin.Dispose();
                original.setWlFirst(0.5);
                Assert.AreEqual(0.5, original.getWlFirst());
            }
        }

        [Test]
        public void DisposeFreesTheNativeObjectOnceAndLaterCallsAreRefused()
        {
            NETDetector detector = new NETDetector();
            Assert.AreNotEqual(IntPtr.Zero, detector.getPointerToUnmanagedObject());
            detector.Dispose();
            Assert.AreEqual(IntPtr.Zero, detector.getPointerToUnmanagedObject());
            detector.Dispose();
            Assert.Throws<ObjectDisposedException>(() => detector.getSerialNumber());
            Assert.Throws<ObjectDisposedException>(() => detector.setSerialNumber("x"));
        }

        [Test]
        public void ADisposedObjectIsRefusedAsAnArgumentToo()
        {
            NETHighResTimeStamp disposed = new NETHighResTimeStamp();
            disposed.Dispose();
            using (NETHighResTimeStamp stamp = new NETHighResTimeStamp())
            {
                stamp.CreateHighResTimeStamp(1000000L, 0.0);
                IntPtr before = stamp.getPointerToUnmanagedObject();
                Assert.Throws<ObjectDisposedException>(() => stamp.CreateHighResTimeStamp(disposed, 2.0e6));
                Assert.AreEqual(before, stamp.getPointerToUnmanagedObject(), "nothing was replaced");
                Assert.AreEqual(1000000L, stamp.getTimeMillis());
            }
        }

        [Test]
        public void ABindingObjectMadeFromAnotherClassesObjectAnswersDefaults()
        {
            // The pointer constructor takes any native wrapper: a bench over a coefficients object
            // must not run the bench's Java methods on it.
            using (NETCoefficients coefficients = new NETCoefficients())
            using (NETBench bench = new NETBench(coefficients.getPointerToUnmanagedObject()))
            {
                Assert.AreEqual(String.Empty, bench.getGrating());
                bench.setGrating("600 lines/mm");
                Assert.AreEqual(0, bench.isDefined());
                coefficients.setWlFirst(0.25);
                Assert.AreEqual(0.25, coefficients.getWlFirst(), "the process goes on working");
            }
        }

        [Test]
        public void CreateReplacesTheOwnedNativeObject()
        {
            using (NETCoefficients c = new NETCoefficients())
            {
                c.setWlIntercept(123.0);
                IntPtr before = c.getPointerToUnmanagedObject();
                c.CreateCoefficients();
                Assert.AreNotEqual(before, c.getPointerToUnmanagedObject());
                Assert.AreNotEqual(123.0, c.getWlIntercept(), "a new Java object");
            }
        }

        [Test]
        public void CreateWithTheObjectItselfAsArgumentReadsItBeforeReplacingIt()
        {
            using (NETHighResTimeStamp stamp = new NETHighResTimeStamp())
            {
                stamp.CreateHighResTimeStamp(1000000L, 0.0);
                stamp.CreateHighResTimeStamp(stamp, 2.0e6);
                Assert.AreEqual(1000002L, stamp.getTimeMillis());
            }
        }

        [Test]
        public void ANullArgumentOfCreateLeavesThePreviousNativeObject()
        {
            using (NETHighResTimeStamp stamp = new NETHighResTimeStamp())
            {
                stamp.CreateHighResTimeStamp(42L, 0.0);
                IntPtr before = stamp.getPointerToUnmanagedObject();
                Assert.Throws<NullReferenceException>(() => stamp.CreateHighResTimeStamp(null, 1.0));
                Assert.AreEqual(before, stamp.getPointerToUnmanagedObject());
                Assert.AreEqual(42L, stamp.getTimeMillis());
            }
        }

        [Test]
        public void ATwinFamilyWorksOnItsOwn()
        {
            using (CCoWrapper wrapper = new CCoWrapper())
            {
                Assert.AreEqual(2, wrapper.openAllSpectrometers());
                using (CCoCoefficients c = wrapper.getCalibrationCoefficientsFromBuffer(1, 1))
                    Assert.AreEqual(850.0, c.getWlIntercept(), 1e-9);
            }
        }
    }
}
