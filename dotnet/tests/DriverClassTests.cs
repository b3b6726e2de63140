// The driver's value and feature classes.
using System;
using System.Linq;
using Kalvador;
using NUnit.Framework;

namespace BvxDotnetTests
{
    [TestFixture]
    public class DriverClassTests
    {
        [Test]
        public void BitSetOverloadsReachTheirNativeMembers()
        {
            using (NETBitSet bits = new NETBitSet())
            {
                bits.set(3, (Int16)1);
                Assert.AreEqual("{3}", bits.toString());
                bits.set(3, 5);
                Assert.AreEqual("{3, 4}", bits.toString());
                bits.set(10, 12, (Int16)1);
                Assert.AreEqual(4, bits.cardinality());
                bits.set(3, (Int16)0);
                Assert.AreEqual(0, bits.get(3));
                Assert.AreEqual(1, bits.get(4));
                using (NETBitSet range = bits.get(4, 11))
                    Assert.AreEqual("{0, 6}", range.toString());
                bits.clear();
                Assert.AreEqual(1, bits.isEmpty());
            }
        }

        [Test]
        public void AnyNonzeroInt16SetsABit()
        {
            // Java booleans are true for any nonzero value; the low byte of 256 alone would be 0.
            using (NETBitSet bits = new NETBitSet())
            {
                bits.set(0, (Int16)256);
                Assert.AreEqual(1, bits.get(0));
                bits.set(1, 3, (Int16)(-256));
                Assert.AreEqual("{0, 1, 2}", bits.toString());
            }
        }

        [Test]
        public void BitSetArgumentsPassTheirOwnJavaObjects()
        {
            using (NETBitSet a = new NETBitSet())
            using (NETBitSet b = new NETBitSet())
            {
                a.CreateBitSet(64);
                a.set(1);
                a.set(2);
                b.set(2);
                Assert.AreEqual(1, a.intersects(b));
                a.andNot(b);
                Assert.AreEqual("{1}", a.toString());
                Assert.AreEqual(0, a.intersects(b));
            }
        }

        [Test]
        public void TimeStampsKeepSixtyFourBitMilliseconds()
        {
            using (NETHighResTimeStamp early = new NETHighResTimeStamp())
            using (NETHighResTimeStamp late = new NETHighResTimeStamp())
            {
                early.CreateHighResTimeStamp(5000000000000L, 0.0);
                Assert.AreEqual(5000000000000L, early.getTimeMillis());
                late.CreateHighResTimeStamp(early, 3.0e6);
                Assert.AreEqual(3.0, late.getMilliTimeDeltaSince(early), 1e-9);
                Assert.AreEqual(3.0e-3, early.getSecondsTimeDelta(early, late), 1e-12);
            }
        }

        [Test]
        public void LoxaSamplesKeepTheirValues()
        {
            using (NETLoxaVoltageSample v = new NETLoxaVoltageSample())
            using (NETLoxaCurrentSample c = new NETLoxaCurrentSample())
            {
                Assert.AreEqual(0, v.getChannel(), "no Java object yet");
                v.CreateLoxaVoltageSample(2, 1000, 1.5f);
                c.CreateLoxaCurrentSample(3, 2000, 12.5f);
                Assert.AreEqual(new object[] { 2, 1000, 1.5f }, new object[] { v.getChannel(), v.getCounts(), v.getVolts() });
                Assert.AreEqual(new object[] { 3, 2000, 12.5f }, new object[] { c.getChannel(), c.getCounts(), c.getMilliamps() });
            }
        }

        [Test]
        public void LightSourceCoefficientsKeepTheirSlots()
        {
            using (NETRQ730Coefficients k = new NETRQ730Coefficients())
            {
                k.seto2_K1_2(0.75);
                k.setTemperatureCalibrationConstant0(-1.25);
                k.setO2ProbeCalibrationCoefficients(new Double[] { 1, 2, 3 });
                Assert.AreEqual(0.75, k.geto2_K1_2());
                Assert.AreEqual(-1.25, k.getTemperatureCalibrationConstant0());
                CollectionAssert.AreEqual(new Double[] { 1, 2, 3 }, k.getO2ProbeCalibrationCoefficients().Take(3));
            }
        }

        [Test]
        public void AFeatureObjectMadeByTheCallerHasNoJavaObject()
        {
            using (NETGPIO gpio = new NETGPIO())
            {
                Assert.AreEqual(0, gpio.getNumberOfPins());
                using (NETBitSet bits = gpio.getValueBits())
                    Assert.AreEqual("", bits.toString());
            }
        }

        [Test]
        public void FeaturesOfTheSimulatedSpectrometerWork()
        {
            using (NETWrapper wrapper = new NETWrapper())
            {
                wrapper.openAllSpectrometers();
                using (NETGPIO gpio = wrapper.getFeatureControllerGPIO(0))
                using (NETBitSet mask = new NETBitSet())
                {
                    mask.set(0, 2);
                    gpio.setDirectionAllBits(mask);
                    using (NETBitSet direction = gpio.getDirectionBits())
                        Assert.AreEqual("{0, 1}", direction.toString());
                }
                using (NETThermoElectric cooler = wrapper.getFeatureControllerThermoElectric(0))
                {
                    cooler.setDetectorSetPointCelsius(-10.0);
                    Assert.AreEqual(-10.0, cooler.getDetectorTemperatureSetPointCelsius(), 1e-9);
                }
                using (NETWavelengthCalibrationProvider provider = wrapper.getFeatureControllerWavelengthCalibrationProvider(0))
                {
                    NETCoefficients[] all = provider.getWavelengthCalibrationCoefficients();
                    Assert.AreEqual(1, all.Length);
                    Assert.AreEqual(339.0, all[0].getWlIntercept(), 1e-9);
                    all[0].Dispose();
                    CollectionAssert.AreEqual(wrapper.getWavelengths(0), provider.getWavelengths(0));
                }
                using (NETNonlinearityCorrectionProvider nl = wrapper.getFeatureControllerNonlinearityCorrectionProvider(0))
                {
                    NETCoefficients[] first = nl.getNonlinearityCoefficients();
                    NETCoefficients[] second = nl.getNonlinearityCoefficients();
                    Assert.AreNotEqual(first[0].getPointerToUnmanagedObject(), second[0].getPointerToUnmanagedObject());
                    first[0].Dispose();
                    Assert.IsNotNull(second[0].toString());
                    second[0].Dispose();
                }
                using (NETLoxa loxa = wrapper.getFeatureControllerLoxa(0))
                {
                    Assert.AreEqual(0, wrapper.isFeatureSupportedLoxa(0));
                    Assert.AreEqual(0, loxa.sampleVoltageInputs(0).Length);
                    Assert.AreEqual(0, loxa.getCurrentOutputEnables(0).Length);
                }
            }
        }
    }
}
