// A spectrum read through the driver binding and processed through the processing binding.
extern alias Driver;

using System;
using System.Linq;
using Driver::Kalvador;
using NUnit.Framework;
using VARQ;

namespace BvxDotnetTests
{
    [TestFixture]
    public class DriverSpectrumTests
    {
        [Test]
        public void ASpectrumFromTheDriverIsProcessed()
        {
            using (NETWrapper wrapper = new NETWrapper())
            {
                Assert.AreEqual(2, wrapper.openAllSpectrometers());
                Double[] wavelengths = wrapper.getWavelengths(0);
                Double[] dark = wrapper.getSpectrum(0);
                wrapper.setIntegrationTime(0, 4 * wrapper.getIntegrationTime(0));
                Double[] sample = wrapper.getSpectrum(0);

                using (NETCoreScopeMinusDark minusDark = new NETCoreScopeMinusDark())
                {
                    Double[] corrected = minusDark.processSpectrum(dark, sample);
                    Assert.AreEqual(sample.Length, corrected.Length);
                    Assert.AreEqual(sample[1000] - dark[1000], corrected[1000], 1e-9);
                }
                using (NETAdvancedPeakFinding peaks = new NETAdvancedPeakFinding())
                {
                    Double[] found = peaks.getPeakWavelengths(wavelengths, sample, 20, sample.Average());
                    Assert.That(found, Is.Not.Empty);
                    Assert.That(found.All(w => w >= wavelengths.First() && w <= wavelengths.Last()));
                }
            }
        }
    }
}
