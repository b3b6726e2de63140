// The facade's main road against the simulated spectrometers: device 0 "SIM-2048" (one channel,
// every feature but the I/O module), device 1 "SIM-1024x2" (two channels, no feature).
using System;
using System.IO;
using System.Linq;
using System.Text;
using Kalvador;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class FacadeTests
    {
        private NETWrapper wrapper;

        [TestFixtureSetUp]
        public void Open()
        {
            wrapper = new NETWrapper();
            Assert.AreEqual(2, wrapper.openAllSpectrometers());
        }

        [TestFixtureTearDown]
        public void Close()
        {
            wrapper.closeAllSpectrometers();
            wrapper.Dispose();
        }

        [Test]
        public void SettingsSpectraAndWavelengthsCrossAsManagedValues()
        {
            Assert.AreEqual("SIM-2048", wrapper.getName(0));
            Assert.AreEqual(2, wrapper.getNumberOfSpectrometersFound());
            wrapper.setIntegrationTime(0, 20000);
            wrapper.setScansToAverage(0, 3);
            wrapper.setBoxcarWidth(0, 2);
            Assert.AreEqual(20000, wrapper.getIntegrationTime(0));
            Assert.AreEqual(3, wrapper.getScansToAverage(0));
            Assert.AreEqual(2, wrapper.getBoxcarWidth(0));

            Double[] spectrum = wrapper.getSpectrum(0);
            Double[] wavelengths = wrapper.getWavelengths(0);
            Assert.AreEqual(wrapper.getNumberOfPixels(0), spectrum.Length);
            Assert.AreEqual(spectrum.Length, wavelengths.Length);
            Assert.That(spectrum.Max(), Is.GreaterThan(0.0));
            Assert.AreEqual(339.0, wavelengths[0], 1e-9);
            Assert.AreEqual(wrapper.getWavelength(0, 100), wavelengths[100], 1e-9);
            Assert.AreEqual(1, wrapper.isSpectrumValid(0));
        }

        [Test]
        public void TheChannelOverloadsReachTheSecondChannel()
        {
            Assert.AreEqual(2, wrapper.getWrapperExtensions().getNumberOfChannels(1));
            wrapper.setIntegrationTime(1, 1, 5000);
            Assert.AreEqual(5000, wrapper.getIntegrationTime(1, 1));
            Assert.AreEqual(850.0, wrapper.getWavelengths(1, 1)[0], 1e-9);
            Assert.AreEqual(200.0, wrapper.getWavelengths(1, 0)[0], 1e-9);
            Assert.AreEqual(1024, wrapper.getSpectrum(1, 1).Length);
        }

        [Test]
        public void AMissingSpectrometerGivesEmptyValuesAndTheJavaExceptionText()
        {
            Double[] spectrum = wrapper.getSpectrum(7);
            Assert.IsNotNull(spectrum);
            Assert.AreEqual(0, spectrum.Length);
            Assert.AreEqual("", wrapper.getName(7));
            Assert.That(wrapper.getLastException(), Is.Not.Empty);
        }

        [Test]
        public void AFeatureGetterAlwaysGivesAnObjectAndTheQueryTellsWhetherItWorks()
        {
            Assert.AreEqual(0, wrapper.isFeatureSupportedGPIO(1));
            using (NETGPIO missing = wrapper.getFeatureControllerGPIO(1))
            {
                Assert.IsNotNull(missing);
                Assert.AreEqual(0, missing.getNumberOfPins());
            }
            Assert.AreEqual(1, wrapper.isFeatureSupportedGPIO(0));
            using (NETGPIO gpio = wrapper.getFeatureControllerGPIO(0))
                Assert.That(gpio.getNumberOfPins(), Is.GreaterThan(0));
            using (NETVersion version = wrapper.getFeatureControllerVersion(0))
                Assert.AreEqual("1.2.3", version.getFirmwareVersion());
        }

        [Test]
        public void ObjectResultsAreIndependentObjects()
        {
            NETBench first = wrapper.getBench(0);
            NETBench second = wrapper.getBench(0);
            Assert.AreNotEqual(first.getPointerToUnmanagedObject(), second.getPointerToUnmanagedObject());
            first.Dispose();
            Assert.AreEqual(1, second.isDefined());
            second.Dispose();
            // A result without Java object is an object all the same.
            using (NETKMTBench kmt = wrapper.getKMTBench(0))
                Assert.AreEqual(0, kmt.isDefined());
        }

        [Test]
        public void CalibrationCoefficientsGoBothWays()
        {
            using (NETCoefficients c = wrapper.getCalibrationCoefficientsFromBuffer(0))
            {
                Assert.AreEqual(339.0, c.getWlIntercept(), 1e-9);
                c.setWlIntercept(340.0);
                Assert.AreEqual(1, wrapper.setCalibrationCoefficientsIntoBuffer(0, c, 1, 0, 0));
                Assert.AreEqual(340.0, wrapper.getWavelengthIntercept(0), 1e-9);
                c.setWlIntercept(339.0);
                // Any nonzero Int16 means true.
                Assert.AreEqual(1, wrapper.setCalibrationCoefficientsIntoBuffer(0, c, 256, 0, 0));
                Assert.AreEqual(339.0, wrapper.getWavelengthIntercept(0), 1e-9);
            }
        }

        [Test]
        public void ANullCoefficientsObjectFailsBeforeTheNativeCall()
        {
            wrapper.getLastException();
            Assert.Throws<NullReferenceException>(() => wrapper.setCalibrationCoefficientsIntoEEProm(0, null, 1, 1, 1));
            Assert.Throws<NullReferenceException>(() => wrapper.setCalibrationCoefficientsIntoEEProm(0, 0, null, 1, 1, 1));
        }

        [Test]
        public void ExportToGramsSpcReachesJavaWithBothTextsAndEveryValue()
        {
            string folder = Path.Combine(Path.GetTempPath(), "bvx-dotnet-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(folder);
            try
            {
                string path = Path.Combine(folder, "Messung äöü.spc");
                Double[] pixels = { 1.5, -2.25, 1e300 };
                Double[] copy = (Double[])pixels.Clone();
                Assert.AreEqual(1, wrapper.exportToGramsSPC(0, path, pixels, "Jürgen Ωmega"));
                CollectionAssert.AreEqual(copy, pixels);
                string text = File.ReadAllText(path, Encoding.UTF8);
                StringAssert.Contains("user: Jürgen Ωmega\n", text);
                StringAssert.Contains("points: 3\n1.5\n-2.25\n1.0E300\n", text);
            }
            finally
            {
                Directory.Delete(folder, true);
            }
        }

        [Test]
        public void HighSpeedAcquisitionGivesSpectraAndTimeStamps()
        {
            wrapper.highSpdAcq_AllocateBuffer(0, 3);
            wrapper.highSpdAcq_StartAcquisition(0);
            Assert.AreEqual(3, wrapper.highSpdAcq_GetNumberOfSpectraAcquired());
            Assert.AreEqual(2048, wrapper.highSpdAcq_GetSpectrum(2).Length);
            using (NETHighResTimeStamp first = wrapper.highSpdAcq_GetTimeStamp(0))
            using (NETHighResTimeStamp last = wrapper.highSpdAcq_GetTimeStamp(2))
            {
                // Milliseconds since 1970: far beyond 2 to the power 31.
                Assert.That(first.getTimeMillis(), Is.GreaterThan((long)Int32.MaxValue));
                Assert.That(last.getNanoTimeDeltaSince(first), Is.GreaterThanOrEqualTo(0.0));
            }
        }

        [Test]
        public void TheExtensionObjectWorksOnTheFacadesSpectrometers()
        {
            using (NETWrapperExtensions extensions = wrapper.getWrapperExtensions())
            {
                Assert.AreEqual(2, extensions.getNumberOfChannels(1));
                Assert.AreEqual(1, extensions.isChannelEnabled(1, 1));
                Assert.AreEqual(1, extensions.setBadPixels(0, new Int16[] { 3, 7 }));
                CollectionAssert.AreEqual(new Int16[] { 3, 7 }, extensions.getBadPixels(0));
            }
        }
    }
}
