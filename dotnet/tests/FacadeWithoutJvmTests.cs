// The driver's facade in a process where no JVM can be had: the runtime says so once (what it
// printed the test's command checks), and the facade finds no spectrometer and answers each query
// with its empty value, without a crash.
using System;
using Kalvador;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class FacadeWithoutJvmTests
    {
        [Test]
        public void TheFacadeFindsNoSpectrometerAndAnswersEmptyValues()
        {
            using (NETWrapper wrapper = new NETWrapper())
            {
                Assert.AreEqual(0, wrapper.openAllSpectrometers());
                Assert.AreEqual(0, wrapper.getNumberOfSpectrometersFound());
                Assert.AreEqual("", wrapper.getName(0));
                Assert.AreEqual("", wrapper.getApiVersion());
                Assert.AreEqual("", wrapper.getLastException());
                wrapper.setIntegrationTime(0, 1000);
                Assert.AreEqual(0, wrapper.getIntegrationTime(0));
                Double[] spectrum = wrapper.getSpectrum(0);
                Assert.IsNotNull(spectrum);
                Assert.AreEqual(0, spectrum.Length);
                Assert.AreEqual(0, wrapper.getWavelengths(0, 1).Length);
                Double[] pixels = { 1.5, -2.25 };
                Assert.AreEqual(0, wrapper.exportToGramsSPC(0, "none.spc", pixels, "user"));
                CollectionAssert.AreEqual(new Double[] { 1.5, -2.25 }, pixels);

                // Object results are objects all the same, without a Java object behind them.
                Assert.AreEqual(0, wrapper.isFeatureSupportedGPIO(0));
                using (NETGPIO gpio = wrapper.getFeatureControllerGPIO(0))
                    Assert.AreEqual(0, gpio.getNumberOfPins());
                using (NETWrapperExtensions extensions = wrapper.getWrapperExtensions())
                    Assert.AreEqual(0, extensions.getNumberOfChannels(0));
                using (NETCoefficients coefficients = wrapper.getCalibrationCoefficientsFromBuffer(0))
                    Assert.AreEqual(0.0, coefficients.getWlIntercept());
                wrapper.closeAllSpectrometers();
            }
        }

        [Test]
        public void TheTwinFacadeFindsNoSpectrometerEither()
        {
            using (CCoWrapper wrapper = new CCoWrapper())
            {
                Assert.AreEqual(0, wrapper.openAllSpectrometers());
                Assert.AreEqual(0, wrapper.getSpectrum(0, 0).Length);
                using (CCoCoefficients coefficients = wrapper.getCalibrationCoefficientsFromEEProm(0))
                    Assert.AreEqual(0.0, coefficients.getWlIntercept());
            }
        }
    }
}
