// What the processing stand-in computes, held against published values and standard formulas:
// Planck and Wien, photometry with V(lambda), CIE daylight, tristimulus values and chromaticities
// of the standard illuminants, CIE 1960 and 1976 UCS, CIE L*a*b*, correlated colour temperature,
// Hunter Lab, CIE whiteness and tint, dominant wavelength, and the exact combinatorics and peaks of
// the numerical classes. Every other operation refuses: its native member answers its default, and
// the Java exception of each refusal names what is not computed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "JavaInspector.h"
#include "JavaValues.h"
#include "Varq_classes.h"
#include "Varq_flat.h"
#include "VarqTestSupport.h"

namespace {

using namespace varq_test;
using bvx::testing::jstring;

struct Published : VarqTest {};

// A wavelength axis from `first` to `last` nm in steps of `step`.
Values axis(double first, double last, double step) {
    Values out;
    for (double nm = first; nm <= last + 1e-9; nm += step) out.push_back(nm);
    return out;
}

// The catalogue's observer (0: CIE 1931 2 degree, 1: CIE 1964 10 degree) and an illuminant by name.
CIEObserver observer(int index) { return CIEConstants().getCIEObserverByIndex(index); }
Illuminant illuminant(const char* name) {
    JString n = jstring(name);
    return CIEConstants().getIlluminantByName(n);
}

// The colour of an illuminant's own light under `observer`, on the illuminant's axis.
CIEColor lightOf(const char* name, int observerIndex = 0) {
    Illuminant light = illuminant(name);
    CIEObserver o = observer(observerIndex);
    DoubleArray wl = light.getWavelengths(), power = light.getValues();
    return AdvancedColor().computeEmissiveChromaticity(wl, power, o, light);
}

// A colour of the given tristimulus values against D65's white point (2 degree observer).
CIEColor colourAgainstD65(double X, double Y, double Z) {
    CIEColor white = lightOf("D65");
    DoubleArray wl = doubles({400, 500}), e = doubles({1, 1});
    CIEObserver o = observer(0);
    Illuminant d65 = illuminant("D65");
    return CIEColor(X, Y, Z, white.getXReference(), white.getYReference(), white.getZReference(), wl, e, o, d65);
}

struct Row {
    const char* what;
    std::function<double()> computed;
    double published;
    double tolerance;
};

void expectRows(const std::vector<Row>& rows) {
    for (const Row& r : rows) EXPECT_NEAR(r.computed(), r.published, r.tolerance) << r.what;
}

TEST_F(Published, PlanckWienAndPhotometry) {
    CoreBlackbodySpectrum planck;
    AdvancedPhotometrics photometry;
    CIEObserver standard = observer(0);
    DoubleArray vWl = standard.getWavelengths(), v = standard.getV();
    DoubleArray flatWl = doubles(axis(380, 780, 10)), oneWattPerNm = doubles(Values(41, 1.0));
    auto flux = [&] { return photometry.computeLuminousFluxLumen(flatWl, oneWattPerNm, vWl, v, 683); };
    // Radiant exitance pi * integral of the radiance: the Stefan-Boltzmann law, sigma T^4.
    auto exitance = [&](double kelvin) {
        Values wl;
        for (double nm = 20; nm < 2e5; nm *= 1.0005) wl.push_back(nm);
        DoubleArray axisNm = doubles(wl);
        Values b = values(planck.calcBlackbodySpectrumUnnormalized(axisNm, kelvin));
        double sum = 0;
        for (size_t i = 0; i + 1 < wl.size(); ++i) sum += (b[i] + b[i + 1]) / 2 * (wl[i + 1] - wl[i]);
        return M_PI * sum;
    };
    DoubleArray at560 = doubles({560}), atPeak = doubles({2897.771955 / 5778 * 1000});
    expectRows({
        {"Wien: the Sun's 5778 K peaks at 0.5015 um", [&] { return planck.computeMaxEnergyWavelengthMicrons(5778); }, 0.5015, 1e-4},
        {"Wien: 3000 K peaks at 0.9659 um", [&] { return planck.computeMaxEnergyWavelengthMicrons(3000); }, 0.9659, 1e-4},
        {"Stefan-Boltzmann at 5778 K, W/m^2", [&] { return exitance(5778); }, 5.670374419e-8 * std::pow(5778, 4), 6.3e4},
        {"Stefan-Boltzmann at 1000 K, W/m^2", [&] { return exitance(1000); }, 5.670374419e-8 * 1e12, 57},
        {"per um, 1000 times per nm", [&] {
             DoubleArray at500 = doubles({500});
             return planck.calculateBlackbodyAtWavelengthMicrons(0.5, 5778) / values(planck.calcBlackbodySpectrumUnnormalized(at500, 5778))[0];
         }, 1000, 1e-6},
        {"100 at 560 nm", [&] { return values(planck.calcBlackbodySpectrumNormalized100At560Nm(at560, 2856))[0]; }, 100, 1e-9},
        {"1 at the peak", [&] { return values(planck.calcBlackbodySpectrumNormalizedOneAtPeak(atPeak, 5778))[0]; }, 1, 1e-9},
        {"1 W/nm over the visible: 683 lm/W x 106.857 nm", flux, 683 * 106.857, 683 * 0.05},
        {"100 lm over 2 sr: 50 cd", [&] { return photometry.computeLuminousIntensityCandela(100, 2); }, 50, 1e-12},
        {"100 lm on 4 m^2: 25 lx", [&] { return photometry.computeIlluminanceLux(100, 4); }, 25, 1e-12},
        {"50 cd from 2 m^2: 25 cd/m^2", [&] { return photometry.computeLuminanceCandelaPerSquareMeter(50, 2); }, 25, 1e-12},
        {"the visible watt over 2 sr", [&] { return photometry.computeLuminousIntensityCandela(flatWl, oneWattPerNm, vWl, v, 683, 2); }, 683 * 106.857 / 2, 683 * 0.05},
        {"... on 4 m^2", [&] { return photometry.computeIlluminanceLux(flatWl, oneWattPerNm, vWl, v, 683, 4); }, 683 * 106.857 / 4, 683 * 0.05},
        {"... over 2 sr from 4 m^2",
         [&] { return photometry.computeLuminanceCandelaPerSquareMeter(flatWl, oneWattPerNm, vWl, v, 683, 2, 4); }, 683 * 106.857 / 8, 683 * 0.05},
    });
}

// CIE daylight at 6504 K is D65; its values at 10 nm as published.
TEST_F(Published, CieDaylightAt6504KelvinIsD65) {
    CoreCIERelativeDaylightSpectrum daylight;
    DoubleArray wl = doubles({400, 450, 500, 560, 600, 650, 700, 750});
    const Values d65 = {82.7549, 117.008, 109.354, 100.0, 90.0062, 80.0268, 71.6091, 63.5927};
    expectNear(values(daylight.computeRelativeDaylightSpectrum(wl, 6504)), d65, 0.15);
    DoubleArray outside = doubles({370});
    EXPECT_EQ(daylight.computeRelativeDaylightSpectrum(outside, 6504).getLength(), 0);
    EXPECT_EQ(daylight.computeRelativeDaylightSpectrum(wl, 3000).getLength(), 0);  // daylight starts at 4000 K
}

TEST_F(Published, ChromaticitiesOfTheStandardIlluminants) {
    CIEColor d65 = lightOf("D65"), a = lightOf("A"), d65Wide = lightOf("D65", 1);
    CIE1960uv uv(d65);
    CIEColor aAgainstD65 = colourAgainstD65(a.getX(), a.getY(), a.getZ());
    uvwPrime uvw(d65), uvwA(aAgainstD65);
    CorrelatedColorTemperature cct(d65);
    expectRows({
        {"D65 x", [&] { return d65.getLittleX(); }, 0.3127, 2e-4},
        {"D65 y", [&] { return d65.getLittleY(); }, 0.3290, 2e-4},
        {"D65 Xn (Y = 100)", [&] { return d65.getX(); }, 95.047, 0.05},
        {"D65 Zn (Y = 100), from 10 nm tables", [&] { return d65.getZ(); }, 108.883, 0.15},
        {"D65 10 degree x", [&] { return d65Wide.getLittleX(); }, 0.3138, 3e-4},
        {"D65 10 degree y", [&] { return d65Wide.getLittleY(); }, 0.3310, 3e-4},
        {"A x", [&] { return a.getLittleX(); }, 0.4476, 2e-4},
        {"A y", [&] { return a.getLittleY(); }, 0.4074, 2e-4},
        {"D65 CIE 1960 u", [&] { return uv.get_u(); }, 0.1978, 2e-4},
        {"D65 CIE 1960 v", [&] { return uv.get_v(); }, 0.3122, 2e-4},
        {"D65 u'", [&] { return uvw.get_uPrime(); }, 0.1978, 2e-4},
        {"D65 v'", [&] { return uvw.get_vPrime(); }, 0.4683, 2e-4},
        {"D65 w'", [&] { return uvw.get_wPrime(); }, 1 - 0.1978 - 0.4683, 3e-4},
        {"D65 saturation against itself", [&] { return uvw.getSaturation(); }, 0, 1e-9},
        {"A u'", [&] { return uvwA.get_uPrime(); }, 0.2560, 2e-4},
        {"A v'", [&] { return uvwA.get_vPrime(); }, 0.5243, 2e-4},
        // From (u', v') of A (0.2560, 0.5243) and of D65 (0.1978, 0.4683).
        {"A hue against D65, degrees", [&] { return uvwA.getHue(); }, 43.9, 0.3},
        {"A saturation against D65", [&] { return uvwA.getSaturation(); }, 1.050, 0.005},
        {"D65 correlated colour temperature", [&] { return cct.getCorrelatedColorTemperature(); }, 6504, 3},
        {"A correlated colour temperature", [&] { return CorrelatedColorTemperature().computeCorrelatedColorTemperature(a); }, 2856, 5},
    });
}

// Tristimulus values integrate over the wavelengths as they are spaced, and the white point is
// taken on the sample's own axis.
TEST_F(Published, TristimulusValuesFollowTheAxisAsItIsSpaced) {
    Values mixed = axis(380, 560, 1), upper = axis(570, 780, 10);
    mixed.insert(mixed.end(), upper.begin(), upper.end());
    DoubleArray wl = doubles(mixed), flat = doubles(Values(mixed.size(), 1.0));
    CIEObserver o = observer(0);
    Illuminant e = illuminant("E"), d65 = illuminant("D65");
    CIEColor equalEnergy = AdvancedColor().computeEmissiveChromaticity(wl, flat, o, e);
    EXPECT_NEAR(equalEnergy.getLittleX(), 1.0 / 3, 1e-3);
    EXPECT_NEAR(equalEnergy.getLittleY(), 1.0 / 3, 1e-3);

    DoubleArray fine = doubles(axis(380, 780, 1)), white = doubles(Values(401, 1.0));
    CIEColor perfectWhite = AdvancedColor().computeReflectiveChromaticity(fine, white, o, d65);
    CIELAB lab(perfectWhite);
    EXPECT_NEAR(lab.getLStar(), 100, 1e-9);
    EXPECT_NEAR(lab.get_aStar(), 0, 1e-9);
    EXPECT_NEAR(lab.get_bStar(), 0, 1e-9);
    EXPECT_NEAR(perfectWhite.getLittleX(), 0.3127, 3e-4);  // D65's white point, also on a 1 nm axis
}

// Colours of given L*a*b* against D65 (L* 50: every f lies above 6/29, where the inverse is a cube).
// The hue angle lies from 0 to 360 degrees in every quadrant of a* and b*.
TEST_F(Published, CieLabHueIsAnAngleFrom0To360Degrees) {
    CIEColor white = lightOf("D65");
    auto colourOfLab = [&](double L, double a, double b) {
        const double fy = (L + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
        return colourAgainstD65(white.getXReference() * fx * fx * fx, white.getYReference() * fy * fy * fy,
                                white.getZReference() * fz * fz * fz);
    };
    struct Case {
        double a, b, hue, chroma;
    };
    const Case cases[] = {
        {30, 40, 53.1301024, 50}, {-30, 40, 126.8698976, 50}, {-30, -40, 233.1301024, 50},
        {30, -40, 306.8698976, 50}, {0, -40, 270, 40},
    };
    for (const Case& c : cases) {
        CIEColor colour = colourOfLab(50, c.a, c.b);
        CIELAB lab(colour);
        SCOPED_TRACE("a* " + std::to_string(c.a) + ", b* " + std::to_string(c.b));
        EXPECT_NEAR(lab.getLStar(), 50, 1e-9);
        EXPECT_NEAR(lab.get_aStar(), c.a, 1e-9);
        EXPECT_NEAR(lab.get_bStar(), c.b, 1e-9);
        EXPECT_NEAR(lab.getHue(), c.hue, 1e-6);
        EXPECT_NEAR(lab.getChroma(), c.chroma, 1e-9);
    }
}

TEST_F(Published, HunterLabWhitenessAndTint) {
    CIEColor white = lightOf("D65");
    const double xn = white.getX(), zn = white.getZ();
    CIEColor quarter = colourAgainstD65(xn / 4, 25, zn / 4);
    CIEColor redder = colourAgainstD65(1.1 * xn, 100, zn), yellower = colourAgainstD65(xn, 100, 0.9 * zn);
    HunterLab h(white), hq(quarter), hr(redder), hy(yellower);
    CIEWhitenessTint w(white);
    // A sample 0.001 left of the white point in x (same y and Y = 90): W = 90 + 0.8, T = +1.0.
    const double x = white.getLittleX() - 0.001, y = white.getLittleY(), Y = 90;
    CIEColor bluish = colourAgainstD65(x * Y / y, Y, (1 - x - y) * Y / y);
    CIEWhitenessTint wb(bluish);
    expectRows({
        {"Hunter L of the white", [&] { return h.get_L(); }, 100, 1e-9},
        {"Hunter a of the white", [&] { return h.get_a(); }, 0, 1e-9},
        {"Hunter b of the white", [&] { return h.get_b(); }, 0, 1e-9},
        {"Hunter L at Y = 25", [&] { return hq.get_L(); }, 50, 1e-9},
        // Ka = 175/198.04 (Xn + Yn) = 172.36 and Kb = 70/218.11 (Yn + Zn) = 67.04 for D65.
        {"Hunter a at X/Xn - Y/Yn = 0.1", [&] { return hr.get_a(); }, 17.236, 0.01},
        {"Hunter b at Y/Yn - Z/Zn = 0.1", [&] { return hy.get_b(); }, 6.704, 0.01},
        {"CIE whiteness of the white", [&] { return w.getCIEWhiteness(); }, 100, 1e-9},
        {"CIE tint of the white", [&] { return w.getCIETint(); }, 0, 1e-9},
        {"CIE whiteness of a bluish sample", [&] { return wb.getCIEWhiteness(); }, 90.8, 1e-6},
        {"CIE tint of a bluish sample", [&] { return wb.getCIETint(); }, 1.0, 1e-6},
    });
}

TEST_F(Published, DominantWavelengthAndPurity) {
    CIEObserver o = observer(0);
    Illuminant d65 = illuminant("D65");
    // A line at 550 nm, 1 nm wide.
    DoubleArray wl = doubles({548, 549, 550, 551, 552}), line = doubles({0, 0.5, 1, 0.5, 0});
    CIEColor green = AdvancedColor().computeEmissiveChromaticity(wl, line, o, d65);
    DominantWavelengthPurity g(green);
    EXPECT_NEAR(g.getDominantWavelength(), 550, 0.5);
    EXPECT_NEAR(g.getPurity(), 1, 0.01);

    // Halfway from the white point to the locus at 600 nm (x 0.6270, y 0.3725): 600 nm, purity 0.5.
    CIEColor white = lightOf("D65");
    auto halfwayTo = [&](double lx, double ly) {
        double x = (white.getLittleX() + lx) / 2, y = (white.getLittleY() + ly) / 2;
        return colourAgainstD65(x * 50 / y, 50, (1 - x - y) * 50 / y);
    };
    CIEColor orange = halfwayTo(0.6270, 0.3725);
    DominantWavelengthPurity d(orange);
    EXPECT_NEAR(d.getDominantWavelength(), 600, 0.3);
    EXPECT_NEAR(d.getPurity(), 0.5, 0.005);
    // Towards the purple line: a complementary wavelength, given negative (green, near 500 to 570 nm).
    CIEColor purple = halfwayTo(0.40, 0.18);
    DominantWavelengthPurity p(purple);
    EXPECT_LT(p.getDominantWavelength(), -490);
    EXPECT_GT(p.getDominantWavelength(), -570);
    EXPECT_GT(p.getPurity(), 0);
    EXPECT_LT(p.getPurity(), 1);
}

TEST_F(Published, CombinationsArePreciseAndPeaksNeedALowerNeighbour) {
    NumericalMethods numerics;
    EXPECT_EQ(numerics.computeCombinations(64, 32), 1832624140942590534LL);
    EXPECT_EQ(numerics.computeCombinations(3, 5), 0);
    EXPECT_EQ(numerics.computeCombinations(5, 0), 1);
    EXPECT_EQ(numerics.computeCombinations(100, 50), 0);  // beyond 64 bits: refused, not wrapped around
    EXPECT_EQ(numerics.computePermutations(3, 5), 0);
    EXPECT_EQ(numerics.computePermutations(25, 25), 0);   // 25! is beyond 64 bits

    AdvancedPeakFinding finder;
    DoubleArray flat = doubles({5, 5, 5, 5}), plateau = doubles({1, 4, 4, 4, 1}), falling = doubles({9, 5, 1});
    EXPECT_EQ(finder.getPeakIndices(flat, 1, 0).getLength(), 0);
    EXPECT_EQ(values(finder.getPeakIndices(plateau, 1, 0)), (std::vector<int>{2}));
    EXPECT_EQ(values(finder.getPeakIndices(falling, 1, 0)), (std::vector<int>{0}));
}

// Everything the stand-in does not compute refuses: no made-up number reaches a caller, and the
// Java exception of each refusal names the member.
TEST_F(Published, EveryOtherOperationRefuses) {
    CIEColor d65 = lightOf("D65");
    DoubleArray a = doubles({1, 2}), out = doubles({7});
    AdvancedPhotometrics photometry;
    ColorRenderingIndex cri(d65);
    TimeDerivativeModel model(1, 3);
    CIEConstantFileReader reader;
    CIEConstants catalogue;
    struct Refused {
        const char* member;  // as the refusal names it
        std::function<double()> call;
    };
    const Refused refused[] = {
        {"ColorRenderingIndex.getGeneralCRI", [&] { return cri.getGeneralCRI(); }},
        {"TimeDerivativeModel.getDerivativeOrder", [&] { return model.getDerivativeOrder(); }},
        {"AdvancedPhotometrics.compute_dBm", [&] { return photometry.compute_dBm(2, 0.5); }},
        {"AdvancedPhotometrics.computeMolesOfPhotons", [&] { return photometry.computeMolesOfPhotons(6e23); }},
        {"AdvancedPhotometrics.computeElectronVolts_eV", [&] { return photometry.computeElectronVolts_eV(1.5); }},
        {"CIEConstantFileReader.getNumberOfConstants", [&] { return reader.getNumberOfConstants(); }},
        {"CoreRelativeIrradiance.processSpectrum",
         [&] { return CoreRelativeIrradiance().processSpectrum(a, a, a, a, 3000).getLength(); }},
        {"AdvancedAbsoluteIrradiance.processSpectrum",
         [&] { return AdvancedAbsoluteIrradiance().processSpectrum(a, a, a, a, 1, 1, 0).getLength(); }},
        {"PreNonUnityCorrection.processSpectrum",
         [&] { return PreNonUnityCorrection().processSpectrum(a, a, a).getLength(); }},
        // The CIE's test colour samples are not held: none is answered under the CIE's numbers.
        {"CIEConstants.getTestColorSample",
         [&] { return catalogue.getTestColorSample(1).isWrappedObjectNull() ? 0.0 : 1.0; }},
        {"CIEConstants.getTestColorSamples", [&] { return catalogue.getTestColorSamples().getLength(); }},
    };
    for (const Refused& r : refused) {
        bvx::testing::standinReset();
        EXPECT_EQ(r.call(), 0.0) << r.member;
        EXPECT_EQ(bvx::testing::standinLastRefusal(),
                  std::string("java.lang.UnsupportedOperationException: the processing stand-in does not compute ") +
                      r.member);
    }
}

}  // namespace
