// One process runs mono and the JVM: each runtime keeps its own signals and threads working.
using System;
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

        [Test]
        public void ManyObjectsAreMadeAndDisposed()
        {
            for (int i = 0; i < 1000; i++)
                using (NETCoefficients c = new NETCoefficients())
                    c.setNlOrder(i);
        }
    }
}
