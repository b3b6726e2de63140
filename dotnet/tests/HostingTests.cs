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

        // The C library's count of bytes that the native heap hands out.
        [StructLayout(LayoutKind.Sequential)]
        private struct MallInfo2
        {
            public UIntPtr arena, ordblks, smblks, hblks, hblkhd, usmblks, fsmblks, uordblks, fordblks, keepcost;
        }

        [DllImport("libc")]
        private static extern MallInfo2 mallinfo2();

        private static long NativeHeapInUse()
        {
            MallInfo2 info = mallinfo2();
            return (long)info.uordblks.ToUInt64() + (long)info.hblkhd.ToUInt64();
        }

        private static void MakeAndDispose(int count)
        {
            for (int i = 0; i < count; i++)
                using (NETCoefficients c = new NETCoefficients())
                    c.setNlOrder(i);
        }

        [Test]
        public void ManyObjectsAreMadeAndDisposedWithoutGrowingTheNativeHeap()
        {
            MakeAndDispose(200);  // the first objects make what the process keeps for good
            long before = NativeHeapInUse();
            MakeAndDispose(2000);
            // Each native wrapper takes more than a kilobyte: 2000 left alive would hold megabytes.
            Assert.Less(NativeHeapInUse() - before, 512 * 1024);
        }
    }
}
