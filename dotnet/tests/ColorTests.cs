// Colour, colour spaces and the CIE data through NETVarq.
using System;
using System.Linq;
using NUnit.Framework;
using VARQ;

namespace BvxDotnetTests
{
    [TestFixture]
    public class ColorTests
    {
        private static NETCIEColor D65Colour(NETCIEConstants constants)
        {
            using (NETCIEObserver observer = constants.getObserver("CIE 1931 2 degree"))
            using (NETIlluminant d65 = constants.getIlluminantByName("D65"))
            using (NETAdvancedColor colour = new NETAdvancedColor())
                return colour.computeEmissiveChromaticity(d65.getWavelengths(), d65.getValues(), observer, d65);
        }

        [Test]
        public void AColourAndItsColourSpaces()
        {
            using (NETCIEConstants constants = new NETCIEConstants())
            using (NETCIEColor colour = D65Colour(constants))
            using (NETCIELAB lab = new NETCIELAB())
            {
                Assert.That(colour.getY(), Is.GreaterThan(0.0));
                lab.CreateCIELAB(colour);
                Assert.AreEqual(100.0, lab.getLStar(), 1e-6, "the illuminant's own white");
                NETColorSpaceValue[] values = lab.getColorSpaceValues();
                Assert.AreEqual(5, values.Length);
                Assert.AreEqual(5, values.Select(v => v.getPointerToUnmanagedObject()).Distinct().Count());
                values[0].Dispose();
                Assert.That(values[1].toString(), Is.StringContaining("a*"));
                foreach (var v in values.Skip(1))
                    v.Dispose();
            }
        }

        [Test]
        public void ANullColourLeavesTheColourSpaceAsItWas()
        {
            using (NETCIEConstants constants = new NETCIEConstants())
            using (NETCIEColor colour = D65Colour(constants))
            using (NETCIELAB lab = new NETCIELAB())
            {
                lab.CreateCIELAB(colour);
                IntPtr before = lab.getPointerToUnmanagedObject();
                Assert.Throws<NullReferenceException>(() => lab.CreateCIELAB(null));
                Assert.AreEqual(before, lab.getPointerToUnmanagedObject());
                Assert.AreEqual(100.0, lab.getLStar(), 1e-6);
            }
        }

        [Test]
        public void IlluminantsComeAsTheClassThatTheirOperationNames()
        {
            using (NETCIEConstants constants = new NETCIEConstants())
            using (NETCIEIlluminant cie = constants.getIlluminant("D65"))
            using (NETIlluminant plain = constants.getIlluminantByName("D65"))
            {
                Assert.AreEqual(typeof(NETIlluminant),
                                typeof(NETAdvancedColor).GetMethod("computeEmissiveChromaticity").GetParameters()[3].ParameterType);
                Assert.AreEqual(plain.getShortDescription(), "D65");
                Assert.IsNotNull(cie.getReference());
                Assert.AreEqual(constants.getNumberOfIlluminants(), constants.getIlluminants().Length);
                Assert.AreEqual(2, constants.getObservers().Length);
                Assert.AreEqual(0, constants.getTestColorSamples().Length);  // the CIE's samples are not held
            }
        }

        [Test]
        public void AnObserverIsMadeFromSevenArguments()
        {
            Double[] wl = { 500, 600 }, x = { 0.1, 0.2 }, y = { 0.3, 0.4 }, z = { 0.5, 0.6 };
            using (NETCIEObserver observer = new NETCIEObserver())
            {
                observer.CreateCIEObserver(wl, x, y, z, "Beobachter 2°", "Größerer Beobachter", "Quelle");
                Assert.AreEqual("Beobachter 2°", observer.getShortDescription());
                Assert.AreEqual("Größerer Beobachter", observer.getLongDescription());
                Assert.AreEqual("Quelle", observer.getReference());
                CollectionAssert.AreEqual(z, observer.getZBar());
                CollectionAssert.AreEqual(wl, observer.getWavelengths());
            }
        }
    }
}
