// The measurement modes, corrections, irradiance and photometric figures and x-axis conversions:
// spectra cross into Java and back unchanged, each operation reaches the Java overload its row
// names with the arguments in their order, static operations work on objects that hold no Java
// object, and a Java failure gives an empty result.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Varq_classes.h"
#include "Varq_flat.h"
#include "VarqTestSupport.h"

namespace {

using namespace varq_test;

struct Modes : VarqTest {};

// The three spectra are chosen so that their roles cannot be confused. Reference minus dark is
// 100, 400, 200, 0 and sample minus dark is 50, 100, 50, 5, which gives ratios of 50, 25 and 25
// percent and a zero denominator in the last channel. Changing a number here changes the expected
// values of the mode tests.
const Values kDark = {10, 10, 20, 20};
const Values kReference = {110, 410, 220, 20};
const Values kSample = {60, 110, 70, 25};

// The expected figures follow from the differences of the shared spectra. With sample and
// reference swapped, the first channel becomes 100 / 50, or 200 percent, while the last becomes 0
// / 5, which is a true 0 and not the zero-denominator case.
TEST_F(Modes, EachModeComputesFromDarkReferenceAndSampleInTheirOrder) {
    DoubleArray dark = doubles(kDark), reference = doubles(kReference), sample = doubles(kSample);
    CoreTransmission transmission;
    CoreReflection reflection;
    CoreAbsorbance absorbance;
    CoreScope scope;
    CoreScopeMinusDark minusDark;

    // (sample - dark) / (reference - dark); a reference equal to the dark gives 0 in the stand-in.
    expectNear(values(transmission.processSpectrum(dark, reference, sample)), {50, 25, 25, 0});
    expectNear(values(reflection.processSpectrum(dark, reference, sample)), {50, 25, 25, 0});
    // Absorbance is the logarithm of the inverse ratio: 100 / 50 gives log10(2) and 400 / 100
    // gives log10(4). Only two channels are checked, since the third repeats the ratio of the
    // second and the fourth divides by zero.
    Values a = values(absorbance.processSpectrum(dark, reference, sample));
    EXPECT_NEAR(a[0], std::log10(2.0), 1e-12);
    EXPECT_NEAR(a[1], std::log10(4.0), 1e-12);
    // This mode takes no reference, so the result is the plain difference in counts and not a
    // percentage.
    expectNear(values(minusDark.processSpectrum(dark, sample)), {50, 100, 50, 5});

    // Swapping two arrays natively swaps them in Java.
    expectNear(values(transmission.processSpectrum(dark, sample, reference)), {200, 400, 400, 0});

    // The scope's two overloads reach "([D[D[D)[D" and "([D)[D"; both give the sample back.
    DoubleArray out;
    CoreScope_processSpectrum(&scope, &dark, &reference, &sample, &out);
    EXPECT_EQ(values(out), kSample);
    // The same output array is used again while it still holds the sample. Finding the reference
    // in it afterwards proves that the call replaced the old contents.
    CoreScope_processSpectrum_1(&scope, &reference, &out);
    EXPECT_EQ(values(out), kReference);
}

// The number of arrays selects the flat function: _2 takes two, _1 takes three and the name
// without a suffix takes four. The answer is an int, 1 when the arrays are accepted and 0 when
// they are not.
TEST_F(Modes, ArgumentChecksRunOnTheDerivedJavaClassAndWithoutAnyJavaObject) {
    DoubleArray four = doubles(kDark), three = doubles({1, 2, 3}), empty;
    CoreBase* base = CoreBase_Create();
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isWrappedObjectNull());
    EXPECT_EQ(CoreBase_verifyArrays_2(base, &four, &four), 1);
    EXPECT_EQ(CoreBase_verifyArrays_2(base, &four, &three), 0);
    EXPECT_EQ(CoreBase_verifyArrays_1(base, &four, &four, &four), 1);
    // Only the last of the four arrays has a different length, so a check that stopped after the
    // third would wrongly answer 1.
    EXPECT_EQ(CoreBase_verifyArrays(base, &four, &four, &four, &three), 0);
    // Equal lengths are not enough: two arrays of length 0 match each other and are still refused.
    EXPECT_EQ(CoreBase_verifyArrays_2(base, &empty, &empty), 0);  // empty arrays reach Java as length 0

    // A derived object passes as a CoreBase.
    CoreAbsorbance* absorbance = CoreAbsorbance_Create();
    // Unlike the base object above, this one does hold a Java object, and the same check must work
    // in both situations.
    EXPECT_FALSE(absorbance->isWrappedObjectNull());
    EXPECT_EQ(CoreBase_verifyArrays_2(absorbance, &four, &four), 1);
    CoreAbsorbance_Destroy(absorbance);
    CoreBase_Destroy(base);
    // Destroying a null pointer must be harmless, so callers need no check of their own.
    CoreBase_Destroy(nullptr);
}

TEST_F(Modes, AJavaFailureOrAMissingObjectGivesEmptyResults) {
    DoubleArray four = doubles(kDark), three = doubles({1, 2, 3});
    // The two values put in beforehand make the length check meaningful: a length of 0 can only
    // come from the failed call clearing the array.
    DoubleArray out = doubles({9, 9});
    CoreTransmission* transmission = CoreTransmission_Create();
    CoreTransmission_processSpectrum(transmission, &four, &three, &four, &out);  // Java throws
    EXPECT_EQ(out.getLength(), 0);
    // The member version reports the same failure by returning an empty array; no C++ exception is
    // expected. Here the dark has three values against four in the others.
    EXPECT_EQ(transmission->processSpectrum(three, four, four).getLength(), 0);

    // Null pointers: nothing happens, a null array argument crosses as a Java null (Java throws).
    out = doubles({9});
    // With no object to work on, the output keeps its one value. This differs from a Java failure,
    // which empties it, so a caller cannot rely on the output being cleared in both cases.
    CoreTransmission_processSpectrum(nullptr, &four, &four, &four, &out);
    EXPECT_EQ(out.getLength(), 1);
    CoreTransmission_processSpectrum(transmission, &four, nullptr, &four, &out);
    EXPECT_EQ(out.getLength(), 0);
    // There is nowhere to write the result, so there is nothing to assert; the call only has to
    // return normally.
    CoreTransmission_processSpectrum(transmission, &four, &four, &four, nullptr);
    CoreTransmission_Destroy(transmission);

    // Empty spectra pass as Java arrays of length 0 and come back empty.
    DoubleArray empty;
    CoreScope scope;
    EXPECT_EQ(scope.processSpectrum(empty).getLength(), 0);
}

TEST_F(Modes, XAxisConversionsAnswerTheConvertedAxis) {
    DoubleArray nm = doubles({500, 1000});
    // The speed of light divided by the wavelength: 299792458 m/s over 500 nm is 599584.916 GHz.
    // The tolerance is wider than for the other units because the numbers are so large.
    expectNear(values(Gigahertz().processSpectrum(nm)), {599584.916, 299792.458}, 1e-6);
    expectNear(values(Microns().processSpectrum(nm)), {0.5, 1.0});
    // Wavenumbers are 1e7 divided by the wavelength in nm, so 500 nm gives 20000 per cm.
    expectNear(values(Wavenumbers().processSpectrum(nm)), {20000, 10000});
    // The answer is the position in the array, whatever wavelength stands there.
    expectNear(values(Pixels().processSpectrum(nm)), {0, 1});

    // The laser wavelength follows the axis as a Java double.
    RamanShift* raman = RamanShift_Create();
    DoubleArray out;
    DoubleArray shifted = doubles({800, 1000});
    RamanShift_processSpectrum(raman, &shifted, 785.0, &out);
    // The shift is the laser's wavenumber minus that of the axis value. For 800 nm this is about
    // 12738.85 - 12500 = 238.85 per cm, positive because the light is longer in wavelength than
    // the laser.
    expectNear(values(out), {1e7 / 785 - 1e7 / 800, 1e7 / 785 - 1e4}, 1e-6);
    RamanShift_Destroy(raman);

    DoubleArray empty;
    Microns* microns = Microns_Create();
    out = doubles({1});
    Microns_processSpectrum(microns, &empty, &out);
    EXPECT_EQ(out.getLength(), 0);
    Microns_Destroy(microns);
}

TEST_F(Modes, KubelkaMunkTransformsReflectances) {
    AdvancedKubelkaMonk km;
    DoubleArray r = doubles({0.5, 0.25});
    // The transform is (1 - R)^2 / (2R): 0.5 gives 0.25 / 1 = 0.25, and 0.25 gives 0.5625 / 0.5 =
    // 1.125.
    expectNear(values(km.processReflectionArray(r)), {0.25, 1.125});
}

TEST_F(Modes, CorrectionsPassTheirArraysAndTailArgumentsInTheirOrder) {
    // Each array has contents of its own, and some differ in length too, so any two exchanged
    // arguments would change the recorded text.
    DoubleArray a = doubles({1}), b = doubles({2, 2}), c = doubles({3, 3, 3}), d = doubles({4}), e = doubles({5}),
                f = doubles({6}), g = doubles({7});
    PreReferenceMonitor* monitor = PreReferenceMonitor_Create();
    EXPECT_TRUE(monitor->isWrappedObjectNull());  // no argument-free Java constructor is bound
    DoubleArray out;
    // The call reaches Java although the wrapper holds no object, as a static operation can. The
    // last argument is an int and is recorded as 2, while a double would appear as 2.0.
    PreReferenceMonitor_correctForIntegratedIntensities(monitor, &a, &b, &c, &d, &e, &f, 400.5, 700.25, 2, &out);
    EXPECT_EQ(lastCall(),
              "com.brevant.varq.preprocessing.PreReferenceMonitor.correctForIntegratedIntensities([D[D[D[D[D[DDDI)[D"
              "[[1.0], [2.0, 2.0], [3.0, 3.0, 3.0], [4.0], [5.0], [6.0], 400.5, 700.25, 2]");
    EXPECT_EQ(out.getLength(), 0);  // the stand-in computes no monitor correction: it refuses
    // The arrays go in from last to first, so an implementation that sorted or fixed their order
    // would be noticed. The returned array is ignored because only the recorded call matters here.
    monitor->correctForAllWavelengths(g, f, e, d, c, b, a);
    EXPECT_EQ(lastCall(),
              "com.brevant.varq.preprocessing.PreReferenceMonitor.correctForAllWavelengths([D[D[D[D[D[D[D)[D"
              "[[7.0], [6.0], [5.0], [4.0], [3.0, 3.0, 3.0], [2.0, 2.0], [1.0]]");
    monitor->correctForSingleWavelength(a, b, c, d, e, f, 532.0);
    EXPECT_EQ(lastCall(),
              "com.brevant.varq.preprocessing.PreReferenceMonitor.correctForSingleWavelength([D[D[D[D[D[DD)[D"
              "[[1.0], [2.0, 2.0], [3.0, 3.0, 3.0], [4.0], [5.0], [6.0], 532.0]");
    PreReferenceMonitor_Destroy(monitor);

    PreNonUnityCorrection correction;
    correction.getInterpolatedCorrectionFactors(c, b, a);
    EXPECT_EQ(lastCall(), "com.brevant.varq.preprocessing.PreNonUnityCorrection.getInterpolatedCorrectionFactors("
                          "[D[D[D)[D[[3.0, 3.0, 3.0], [2.0, 2.0], [1.0]]");
}

TEST_F(Modes, IrradianceTakesAnyNonzeroSphereFlagAsTrue) {
    DoubleArray a = doubles({1});
    AdvancedAbsoluteIrradiance* irradiance = AdvancedAbsoluteIrradiance_Create();
    AdvancedIrradianceCalibration* calibration = AdvancedIrradianceCalibration_Create();
    DoubleArray out;
    // The flag arrives as an unsigned char but Java takes a boolean. The values 2 and 255 guard
    // against passing the raw byte on or testing only for 1; just 0 may be recorded as false.
    for (unsigned char flag : {0, 1, 2, 255}) {
        AdvancedAbsoluteIrradiance_processSpectrum(irradiance, &a, &a, &a, &a, 0.1, 2.5, flag, &out);
        EXPECT_EQ(lastCall(), std::string("com.brevant.varq.advancedprocessing.AdvancedAbsoluteIrradiance."
                                          "processSpectrum([D[D[D[DDDZ)[D[[1.0], [1.0], [1.0], [1.0], 0.1, 2.5, ") +
                                  (flag ? "true" : "false") + "]");
    }
    AdvancedIrradianceCalibration_processSpectrum(calibration, &a, &a, &a, &a, 0.1, 2.5, 2, &out);
    // Only the class, the method and the descriptor are compared here. The text must name the
    // calibration class, although both classes offer the same parameter list.
    EXPECT_NE(lastCall().find("AdvancedIrradianceCalibration.processSpectrum([D[D[D[DDDZ)[D"), std::string::npos);
    EXPECT_EQ(CoreBase_verifyArrays_2(irradiance, &a, &a), 1);  // inherited from CoreBase
    AdvancedIrradianceCalibration_Destroy(calibration);
    AdvancedAbsoluteIrradiance_Destroy(irradiance);
}

// Which Java overload each photometric flat function reaches, and in which order its arguments go.
TEST_F(Modes, PhotometricOverloadsReachTheirJavaMethods) {
    AdvancedPhotometrics* p = AdvancedPhotometrics_Create();
    DoubleArray wl = doubles({500, 600}), e = doubles({1, 2}), out;
    IntegrationMethod* method = IntegrationMethod_Create();  // holds no Java object: passes a Java null
    const std::string prefix = "com.brevant.varq.advancedprocessing.AdvancedPhotometrics.";
    const std::string arrays = "[[500.0, 600.0], [1.0, 2.0], ";
    // One row of the table: the flat function's name for the failure message, the call itself, and
    // the recorded text without the common class prefix.
    struct Case {
        const char* flat;
        std::function<void()> call;
        std::string expected;
    };
    // Several Java methods share one name, and the descriptor shows which of them was reached. The
    // tail arguments differ from one another within a row, so an exchange shows. Whole numbers
    // passed as doubles are recorded as 3.0, and 6e23 in Java's notation as 6.0E23. The lambdas
    // capture by reference, so the objects they use must live until the loop below has finished.
    const std::vector<Case> cases = {
        {"computeMolesOfPhotons", [&] { AdvancedPhotometrics_computeMolesOfPhotons(p, &wl, &e, 400, 700, method, 0.5, 3); },
         "computeMolesOfPhotons([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D" + arrays +
             "400.0, 700.0, null, 0.5, 3.0]"},
        {"computeMolesOfPhotons_1", [&] { AdvancedPhotometrics_computeMolesOfPhotons_1(p, &wl, &e, 3, 0.5, &out); },
         "computeMolesOfPhotons([D[DDD)[D" + arrays + "3.0, 0.5]"},
        {"computeMolesOfPhotons_2", [&] { AdvancedPhotometrics_computeMolesOfPhotons_2(p, 6e23); },
         "computeMolesOfPhotons(D)D[6.0E23]"},
        {"computeElectronVolts_eV", [&] { AdvancedPhotometrics_computeElectronVolts_eV(p, &wl, &e, 1, 2, method, 3, 4); },
         "computeElectronVolts_eV([D[DDDLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D" + arrays +
             "1.0, 2.0, null, 3.0, 4.0]"},
        {"computeElectronVolts_eV_1", [&] { AdvancedPhotometrics_computeElectronVolts_eV_1(p, 1.5); },
         "computeElectronVolts_eV(D)D[1.5]"},
        {"computeElectronVolts_eVNm", [&] { AdvancedPhotometrics_computeElectronVolts_eVNm(p, &e, 0.5, 3, &out); },
         "computeElectronVolts_eVNm([DDD)[D[[1.0, 2.0], 0.5, 3.0]"},
        {"computeTotalPhotonsNm", [&] { AdvancedPhotometrics_computeTotalPhotonsNm(p, &wl, &e, 3, 0.5, &out); },
         "computeTotalPhotonsNm([D[DDD)[D" + arrays + "3.0, 0.5]"},
        {"computeTotalPhotons_1", [&] { AdvancedPhotometrics_computeTotalPhotons_1(p, 7, 0.5, 3); },
         "computeTotalPhotons(DDD)D[7.0, 0.5, 3.0]"},
        {"compute_uMolesOfPhotons_per_m2_sec_nm",
         [&] { AdvancedPhotometrics_compute_uMolesOfPhotons_per_m2_sec_nm(p, &wl, &e, 3, 0.5, &out); },
         "compute_uMolesOfPhotons_per_m2_sec_nm([D[DDD)[D" + arrays + "3.0, 0.5]"},
        {"computeLuminanceCandelaPerSquareMeter_1",
         [&] { AdvancedPhotometrics_computeLuminanceCandelaPerSquareMeter_1(p, 10, 2); },
         "computeLuminanceCandelaPerSquareMeter(DD)D[10.0, 2.0]"},
        {"computePARmicromoles_1", [&] { AdvancedPhotometrics_computePARmicromoles_1(p, &wl, &e, method, 0.5, 3); },
         "computePARmicromoles([D[DLcom/brevant/varq/numericalmethods/IntegrationMethod;DD)D" + arrays +
             "null, 0.5, 3.0]"},
        {"compute_uJoulesPerCmSquared_1", [&] { AdvancedPhotometrics_compute_uJoulesPerCmSquared_1(p, 2, 0.5); },
         "compute_uJoulesPerCmSquared(DD)D[2.0, 0.5]"},
        {"compute_dBm_1", [&] { AdvancedPhotometrics_compute_dBm_1(p, 2, 0.5); }, "compute_dBm(DD)D[2.0, 0.5]"},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(lastCall(), prefix + c.expected) << c.flat;
    }
    // A Java failure gives 0 and an empty array.
    bvx::testing::standinAnswerThrowing("computeMolesOfPhotons", true);
    EXPECT_EQ(AdvancedPhotometrics_computeMolesOfPhotons_2(p, 6e23), 0.0);
    out = doubles({1});
    AdvancedPhotometrics_computeMolesOfPhotons_1(p, &wl, &e, 3, 0.5, &out);
    EXPECT_EQ(out.getLength(), 0);
    IntegrationMethod_Destroy(method);
    AdvancedPhotometrics_Destroy(p);
}

}  // namespace
