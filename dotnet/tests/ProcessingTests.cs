// Processing modes, peaks and numerics through NETVarq.
using System;
using System.Linq;
using NUnit.Framework;
using VARQ;

namespace BvxDotnetTests
{
    [TestFixture]
    public class ProcessingTests
    {
        [Test]
        public void AbsorbanceComesBackAsANewArrayAndTheArgumentsStayUnchanged()
        {
            Double[] dark = { 0, 0, 0 }, reference = { 100, 100, 100 }, sample = { 10, 100, 1000 };
            using (NETCoreAbsorbance absorbance = new NETCoreAbsorbance())
            {
                Double[] result = absorbance.processSpectrum(dark, reference, sample);
                Assert.AreEqual(new Double[] { 1, 0, -1 }, result.Select(v => Math.Round(v, 12)).ToArray());
            }
            CollectionAssert.AreEqual(new Double[] { 10, 100, 1000 }, sample);
            CollectionAssert.AreEqual(new Double[] { 100, 100, 100 }, reference);
            using (NETCoreBase checks = new NETCoreBase())
            {
                Assert.AreEqual(1, checks.verifyArrays(dark, reference, sample));
                Assert.AreEqual(0, checks.verifyArrays(dark, new Double[0]));
            }
        }

        [Test]
        public void PeakIndicesMayBeNone()
        {
            using (NETAdvancedPeakFinding peaks = new NETAdvancedPeakFinding())
            {
                Int32[] none = peaks.getPeakIndices(new Double[] { 0, 0.25, 0, 0.25, 0 }, 1, 0.5);
                Assert.IsNotNull(none);
                Assert.AreEqual(0, none.Length);
                CollectionAssert.AreEqual(new[] { 2, 6 }, peaks.getPeakIndices(new Double[] { 0, 1, 5, 1, 0, 2, 9, 2, 0 }, 1, 0.5));
            }
        }

        [Test]
        public void SixtyFourBitResultsArriveUnchanged()
        {
            using (NETNumericalMethods numerics = new NETNumericalMethods())
            {
                Assert.AreEqual(137846528820L, numerics.computeCombinations(40, 20));
                Assert.AreEqual(670442572800L, numerics.computePermutations(20, 10));
            }
        }

        [Test]
        public void IntegrateOverloadsTakeIndexOrValueBounds()
        {
            Double[] x = { 0, 10, 20, 30 }, y = { 1, 1, 1, 1 };
            using (NETNumericalMethods numerics = new NETNumericalMethods())
            {
                Assert.AreEqual(30.0, numerics.integrate(x, y, 1), 1e-9);
                Assert.AreEqual(10.0, numerics.integrate(x, y, 1, 2, 1), 1e-9);
                Assert.AreEqual(20.0, numerics.integrate(x, y, 5.0, 30.0, 1), 1e-9);
                Assert.AreEqual(2.5, numerics.average(new Double[] { 1, 2, 3, 4 }), 1e-12);
            }
        }

        [Test]
        public void AllPeaksAreIndependentObjects()
        {
            Double[] x = Enumerable.Range(0, 9).Select(i => 400.0 + i).ToArray();
            Double[] y = { 0, 1, 5, 1, 0, 2, 9, 2, 0 };
            using (NETSpectrumPeak any = new NETSpectrumPeak())
            {
                NETSpectrumPeak[] all = any.getAllPeaks(x, y, 1, 0.5);
                Assert.AreEqual(2, all.Length);
                all[0].Dispose();
                Assert.AreEqual(6, all[1].getPixelNumber());
                Assert.AreEqual(406.0, all[1].getPeakXValue());
                all[1].Dispose();
            }
        }

        [Test]
        public void ComplexArithmeticGivesNewObjectsAndSetEqualToChangesInPlace()
        {
            using (NETComplexNumber a = new NETComplexNumber())
            {
                a.CreateComplexNumber(3, 4);
                using (NETComplexNumber sum = a.add(1, -1))
                using (NETComplexNumber conjugate = sum.conjugate())
                {
                    Assert.AreEqual(5.0, a.getMagnitude(), 1e-12);
                    Assert.AreEqual(Math.Sqrt(25), conjugate.getMagnitude(), 1e-12);
                    Assert.AreEqual(-Math.Atan2(3, 4), conjugate.getPhase(), 1e-12);
                    a.setEqualTo(sum);
                    Assert.AreEqual(Math.Atan2(3, 4), a.getPhase(), 1e-12);
                }
            }
        }

        [Test]
        public void ANullArrayFailsBeforeTheNativeCall()
        {
            using (NETArrayMath math = new NETArrayMath())
            {
                Assert.Throws<NullReferenceException>(() => math.addArray(new Double[] { 1 }, null));
                CollectionAssert.AreEqual(new Double[] { 3 }, math.addArray(new Double[] { 1 }, new Double[] { 2 }));
            }
        }

        [Test]
        public void AnIntegrationMethodMadeByTheCallerHasNoJavaObject()
        {
            using (NETIntegrationMethod method = new NETIntegrationMethod())
                Assert.AreEqual(0, method.getIntegrationMode());
        }
    }
}
