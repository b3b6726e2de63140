// One process runs mono and the JVM: each runtime keeps its own signals and threads working.
using System;
using System.Runtime.InteropServices;
using System.Threading;
using Kalvador;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class HostingTests
    {
        [Test]
        public void ManagedFaultsStayManagedExceptionsAfterTheJvmStarted()
        {
            using (NETWrapper wrapper = new NETWrapper())
            {
                wrapper.openAllSpectrometers();
                object nothing = null;
                int zero = 0;
                int[] none = null;
                Assert.Throws<NullReferenceException>(() => nothing.ToString());
                Assert.Throws<NullReferenceException>(() => Console.Write(none[0]));
                Assert.Throws<DivideByZeroException>(() => Console.Write(1 / zero));
            }
        }

        [Test]
        public void ThreadsCallTheDriverConcurrentlyWhileTheCollectorRuns()
        {
            using (NETWrapper wrapper = new NETWrapper())
            {
                wrapper.openAllSpectrometers();
                Exception failure = null;
                Thread[] threads = new Thread[4];
                for (int t = 0; t < threads.Length; t++)
                {
                    threads[t] = new Thread(() =>
                    {
                        try
                        {
                            for (int k = 0; k < 50; k++)
                            {
                                Assert.AreEqual(2048, wrapper.getSpectrum(0).Length);
                                using (NETCoefficients c = wrapper.getCalibrationCoefficientsFromBuffer(1, 1))
                                    Assert.AreEqual(850.0, c.getWlIntercept(), 1e-9);
                                if (k % 10 == 0)
                                    GC.Collect();
                                object nothing = null;
                                Assert.Throws<NullReferenceException>(() => nothing.GetHashCode());
                            }
                        }
                        catch (Exception e)
                        {
                            failure = e;
                        }
                    });
                    threads[t].Start();
                }
                foreach (Thread t in threads)
                    t.Join();
                Assert.IsNull(failure, failure == null ? "" : failure.ToString());
            }
        }

        // The registrations of the Java reference counter: every native wrapper holds two (its
        // Java class and its Java object) until it is destroyed. The process's heap would not do:
        // the VM's compiler and collector threads grow it at their own pace.
        [DllImport("bvx_dotnet_test_hooks")]
        private static extern int BvxTests_liveReferences();

        // Objects that the caller makes, and object results, each disposed.
        private static void MakeAndDispose(int count)
        {
            using (NETWrapper wrapper = new NETWrapper())
            {
                wrapper.openAllSpectrometers();
                for (int i = 0; i < count; i++)
                {
                    using (NETCoefficients c = new NETCoefficients())
                        c.setNlOrder(i);
                    using (NETCoefficients result = wrapper.getCalibrationCoefficientsFromBuffer(1, 1))
                        Assert.AreEqual(850.0, result.getWlIntercept(), 1e-9);
                }
            }
        }

        [Test]
        public void ManyObjectsAreMadeAndDisposedWithoutLeavingAJavaReference()
        {
            MakeAndDispose(200);  // the first objects make what the process keeps for good
            int before = BvxTests_liveReferences();
            Assert.GreaterOrEqual(before, 0, "the counter cannot be read");
            MakeAndDispose(2000);
            Assert.AreEqual(before, BvxTests_liveReferences());
        }
    }
}
