// Peak finding with its peak array, numerical methods, complex numbers, the integration-method
// constants, the derivative model, array maths and the Java lists: what the Java side computes
// comes back unchanged, shared Java objects show every change, and Java failures give empty values.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "JavaValues.h"
#include "Varq_classes.h"
#include "Varq_flat.h"
#include "VarqTestSupport.h"

namespace {

using namespace varq_test;
using bvx::testing::jstring;
using bvx::testing::sameObject;

// Checks wrapped computations against results that can be derived by hand, mostly through flat
// functions and partly through class members. The peak tests build synthetic spectra, hand them to
// Java as arrays and compare positions, widths and areas with the known shape. Other tests follow
// object identity: several wrappers may refer to one Java object, so a change made through one
// shows in the others, and destroying one must leave the rest usable. Failures are expected to
// appear as 0, an empty array or an unbound wrapper.
struct PeaksAndNumerics : VarqTest {};

// Two Gaussian peaks (at 450 and 600 nm, sigma 10 nm) on an axis of 1 nm steps from 400 to 700 nm.
struct TwoPeaks {
    // Both vectors have 301 entries and run in parallel, so the index is the wavelength minus 400:
    // the peaks at 450 and 600 nm lie at indices 50 and 200. On the baseline of 10 their tops
    // reach 1010 and 510 counts, which is what the thresholds in the tests are chosen against.
    Values x, y;
    TwoPeaks() {
        for (int i = 0; i <= 300; ++i) {
            double wl = 400 + i;
            x.push_back(wl);
            y.push_back(1000 * std::exp(-0.5 * std::pow((wl - 450) / 10, 2)) +
                        500 * std::exp(-0.5 * std::pow((wl - 600) / 10, 2)) + 10);
        }
    }
};

TEST_F(PeaksAndNumerics, PeakFindingAnswersIndicesAndWavelengths) {
    TwoPeaks data;
    DoubleArray x = doubles(data.x), y = doubles(data.y);
    AdvancedPeakFinding* finder = AdvancedPeakFinding_Create();
    EXPECT_TRUE(finder->isWrappedObjectNull());  // static operations only: no Java object is made
    IntArray indices;
    // A baseline of 100 lies below both tops, so both peaks are found. Raising it to 600 drops the
    // one of 510 counts, and 2000 leaves none, which gives an empty array.
    AdvancedPeakFinding_getPeakIndices(finder, &y, 5, 100.0, &indices);
    EXPECT_EQ(values(indices), (std::vector<int>{50, 200}));
    EXPECT_EQ(values(finder->getPeakIndices(y, 5, 600.0)), (std::vector<int>{50}));  // the baseline counts
    EXPECT_EQ(finder->getPeakIndices(y, 5, 2000.0).getLength(), 0);

    // The answer is an index although the search is by wavelength: 580 nm is 20 away from the peak
    // at 600 and 130 away from the one at 450, so index 200 is returned.
    EXPECT_EQ(AdvancedPeakFinding_getPeakIndexClosestToWavelength(finder, &x, &y, 580.0, 5, 100.0), 200);
    EXPECT_EQ(AdvancedPeakFinding_getPeakIndexClosestToIndex(finder, &y, 60, 5, 100.0), 50);
    // The start index is itself a peak and is not returned: next and previous look strictly beyond
    // the given position.
    EXPECT_EQ(AdvancedPeakFinding_getNextPeakIndex(finder, &y, 50, 5, 100.0), 200);
    EXPECT_EQ(AdvancedPeakFinding_getPreviousPeakIndex(finder, &y, 200, 5, 100.0), 50);
    EXPECT_EQ(AdvancedPeakFinding_getPeakWavelengthClosestToWavelength(finder, &x, &y, 470.0, 5, 100.0), 450.0);
    // From 451 nm, just beside the first peak, next gives 600 and previous gives 450. The
    // direction decides here, not the distance.
    EXPECT_EQ(AdvancedPeakFinding_getNextPeakWavelength(finder, &x, &y, 451.0, 5, 100.0), 600.0);
    EXPECT_EQ(AdvancedPeakFinding_getPreviousPeakWavelength(finder, &x, &y, 451.0, 5, 100.0), 450.0);
    DoubleArray wavelengths;
    AdvancedPeakFinding_getPeakWavelengths(finder, &x, &y, 5, 100.0, &wavelengths);
    // Exact comparison is possible because the wavelengths are whole-numbered axis values, not
    // interpolated ones.
    EXPECT_EQ(values(wavelengths), (Values{450, 600}));
    AdvancedPeakFinding_Destroy(finder);
}

TEST_F(PeaksAndNumerics, AllPeaksComeFromAnUnboundPeakAndMeasureTheirShape) {
    TwoPeaks data;
    DoubleArray x = doubles(data.x), y = doubles(data.y);
    SpectrumPeak* unbound = SpectrumPeak_Create();
    EXPECT_TRUE(unbound->isWrappedObjectNull());
    EXPECT_EQ(SpectrumPeak_getCentroid(unbound), 0.0);  // an instance member without a peak answers 0

    SpectrumPeakArray* peaks = SpectrumPeakArray_Create();
    // The search runs through a wrapper that holds no peak and fills the array given last. The
    // baseline of 10 equals the constant under the data, so widths are measured from the foot of
    // each peak.
    SpectrumPeak_getAllPeaks(unbound, &x, &y, 5, 10.0, peaks);
    ASSERT_EQ(SpectrumPeakArray_getLength(peaks), 2);
    // This reference points into the array object, so it must not be used once the array is
    // destroyed further down.
    SpectrumPeak& first = peaks->getObjects()[0];
    EXPECT_EQ(first.getPixelNumber(), 50);
    EXPECT_EQ(first.getPeakXValue(), 450.0);
    // A Gaussian of sigma 10 on its baseline of 10: close to 2.3548 sigma.
    EXPECT_NEAR(first.getWavelengthFullWidthAtHalfMaximum(), 23.6, 0.3);
    // The axis advances by 1 nm per pixel, so the width is the same number in both units.
    EXPECT_NEAR(first.getPixelFullWidthAtHalfMaximum(), first.getWavelengthFullWidthAtHalfMaximum(), 1e-9);
    EXPECT_GT(first.getWavelengthFullWidthAtQuarterMaximum(), first.getWavelengthFullWidthAtHalfMaximum());
    EXPECT_NEAR(first.getCenterWavelength(), 450.0, 0.05);
    EXPECT_NEAR(first.getCentroid(), 450.0, 0.05);
    EXPECT_GT(first.getIntegral(), 0.0);
    EXPECT_GT(first.getEnclosingWidth(), 0.0);
    JString description;
    SpectrumPeak_toString(&first, &description);
    EXPECT_EQ(text(description), "peak at 450.0");

    // Handed-out peaks are independent wrappers of the same Java peaks and outlive the array.
    SpectrumPeak* out[4] = {};
    // The last argument is the room in the target, and the result is the number of peaks handed
    // out: 2, although there is room for 4. A room of 0 or less gives 0.
    ASSERT_EQ(SpectrumPeakArray_copyObjectsInto(peaks, out, 4), 2);
    EXPECT_EQ(SpectrumPeakArray_copyObjectsInto(peaks, out + 2, 0), 0);
    EXPECT_EQ(SpectrumPeakArray_copyObjectsInto(peaks, out + 2, -1), 0);
    // The wrapper is a new one, but the Java peak behind it is the same object that the array
    // refers to.
    EXPECT_TRUE(sameObject(out[1]->getObject(), peaks->getObjects()[1].getObject()));
    SpectrumPeakArray_Destroy(peaks);
    EXPECT_EQ(SpectrumPeak_getPixelNumber(out[1]), 200);
    EXPECT_EQ(out[0]->getPixelNumber(), 50);
    // The caller owns the wrappers it was handed and destroys each of them; destroying the array
    // does not do so.
    SpectrumPeak_Destroy(out[0]);
    SpectrumPeak_Destroy(out[1]);

    // A spectrum without peaks gives an empty array, which frees nothing else.
    DoubleArray flat = doubles({1, 1, 1});
    SpectrumPeakArray none = unbound->getAllPeaks(flat, flat, 1, 5.0);
    EXPECT_EQ(none.getLength(), 0);
    // An empty array has a null object pointer, so check the length before taking the first
    // element.
    EXPECT_EQ(none.getObjects(), nullptr);
    SpectrumPeakArray* fromNothing = SpectrumPeakArray_Create_1(nullptr, 0);
    EXPECT_EQ(SpectrumPeakArray_getLength(fromNothing), 0);
    SpectrumPeakArray_Destroy(fromNothing);
    SpectrumPeakArray_Destroy(nullptr);
    SpectrumPeak_Destroy(unbound);
}

// Gaussians of sigma 5 pixels on an axis of 0.5 nm per pixel, on a constant offset; the peaks sit
// between pixels. Their full widths at half and quarter height are 2 sigma sqrt(2 ln 2) and
// 2 sigma sqrt(2 ln 4) (11.774 and 16.651 pixels), their areas height x sigma x sqrt(2 pi) in
// counts x nm (height 1000: 6266.57).
struct GaussiansOnAnOffset {
    Values x, y;
    // Each pair gives a centre in pixels and a height in counts above the offset, and the
    // contributions add up. A centre of 150.3 falls between samples: the highest one is at pixel
    // 150, while the true centre is at 500 + 0.5 x 150.3 = 575.15 nm.
    GaussiansOnAnOffset(double offset, const std::vector<std::pair<double, double>>& centreAndHeight) {
        for (int p = 0; p <= 300; ++p) {
            double counts = offset;
            for (const auto& [centre, height] : centreAndHeight)
                counts += height * std::exp(-0.5 * std::pow((p - centre) / 5, 2));
            x.push_back(500 + 0.5 * p);
            y.push_back(counts);
        }
    }
};

TEST_F(PeaksAndNumerics, WidthsAndIntegralsAreMeasuredFromTheCallersBaselineOverTheWholePeak) {
    const double sigma = 5, step = 0.5;
    const double halfWidth = 2 * sigma * std::sqrt(2 * std::log(2.0));
    const double quarterWidth = 2 * sigma * std::sqrt(2 * std::log(4.0));
    const double areaPerCount = sigma * step * std::sqrt(2 * M_PI);
    // The tolerance is relative, 1 percent of the expected value; the absolute value keeps it
    // positive whatever the sign. For a width of 11.774 pixels it allows about 0.118.
    auto within1Percent = [](double measured, double analytic, const std::string& what) {
        EXPECT_NEAR(measured, analytic, 0.01 * std::abs(analytic)) << what;
    };
    // The offset is used both to build the data and as the baseline of the search, so the expected
    // sizes stay the same for all three. Half height then lies at 500, 1500 and 250 counts.
    // Measuring from zero instead would agree only for the first offset.
    for (double offset : {0.0, 1000.0, -250.0}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        GaussiansOnAnOffset one(offset, {{150.3, 1000}});
        DoubleArray x = doubles(one.x), y = doubles(one.y);
        SpectrumPeakArray peaks = SpectrumPeak().getAllPeaks(x, y, 10, offset);
        ASSERT_EQ(peaks.getLength(), 1);
        SpectrumPeak& peak = peaks.getObjects()[0];
        EXPECT_EQ(peak.getPixelNumber(), 150);
        within1Percent(peak.getPixelFullWidthAtHalfMaximum(), halfWidth, "pixel FWHM");
        // Pixel widths become wavelength widths through the step of 0.5 nm, so 11.774 pixels are
        // 5.887 nm.
        within1Percent(peak.getWavelengthFullWidthAtHalfMaximum(), halfWidth * step, "wavelength FWHM");
        within1Percent(peak.getPixelFullWidthAtQuarterMaximum(), quarterWidth, "pixel full width at quarter height");
        within1Percent(peak.getIntegral(), 1000 * areaPerCount, "integral");
        // The nearest sample lies at 575.0 nm, 0.15 away from the true centre and outside the
        // tolerance of 0.05, so simply answering with the highest sample would fail.
        EXPECT_NEAR(peak.getCenterWavelength(), 500 + 150.3 * step, 0.05);
    }

    // Two peaks apart: each integral ends where the curve turns up towards the other.
    GaussiansOnAnOffset two(1000, {{100.3, 1000}, {180.6, 400}});
    DoubleArray x = doubles(two.x), y = doubles(two.y);
    SpectrumPeakArray peaks = SpectrumPeak().getAllPeaks(x, y, 10, 1000);
    // The centres are about 80 pixels apart, or 16 sigma, so neither peak adds noticeably to the
    // other. They come in axis order, and the expected areas are about 6266.6 and 2506.6.
    ASSERT_EQ(peaks.getLength(), 2);
    within1Percent(peaks.getObjects()[0].getIntegral(), 1000 * areaPerCount, "integral of the first");
    within1Percent(peaks.getObjects()[1].getIntegral(), 400 * areaPerCount, "integral of the second");
    within1Percent(peaks.getObjects()[1].getPixelFullWidthAtHalfMaximum(), halfWidth, "FWHM of the second");
}

TEST_F(PeaksAndNumerics, PeaksMadeNativelyMeasureTheGivenData) {
    DoubleArray x = doubles({0, 1, 2, 3, 4}), y = doubles({0, 5, 10, 5, 0});
    SpectrumPeak* peak = SpectrumPeak_Create_1(2, &x, &y);
    EXPECT_EQ(SpectrumPeak_getPixelNumber(peak), 2);
    // Half of the height of 10 is 5, which the data reach exactly at x = 1 and x = 3, so the width
    // is 2.
    EXPECT_DOUBLE_EQ(SpectrumPeak_getWavelengthFullWidthAtHalfMaximum(peak), 2.0);

    // The integration method made natively holds no Java object and passes a Java null.
    IntegrationMethod* method = IntegrationMethod_Create();
    SpectrumPeak* withCutoff = SpectrumPeak_Create_2(2, &x, &y, 4.0, method);
    // With a cutoff of 4 the half height is (4 + 10) / 2 = 7. Interpolating between the samples 5
    // and 10 puts the crossings at 1.4 and 2.6, which gives 1.2.
    EXPECT_DOUBLE_EQ(SpectrumPeak_getPixelFullWidthAtHalfMaximum(withCutoff), 1.2);  // half height is 7
    // A Java constructor that throws leaves the wrapper unbound.
    SpectrumPeak* outside = SpectrumPeak_Create_1(9, &x, &y);
    // Pixel 9 does not exist in five samples. Creation still returns a wrapper, so a caller must
    // test isWrappedObjectNull() and not the pointer, and must destroy the wrapper like the
    // others.
    ASSERT_NE(outside, nullptr);
    EXPECT_TRUE(outside->isWrappedObjectNull());
    for (SpectrumPeak* p : {peak, withCutoff, outside}) SpectrumPeak_Destroy(p);
    IntegrationMethod_Destroy(method);
}

TEST_F(PeaksAndNumerics, NumericalMethodsAnswerWhatJavaComputes) {
    NumericalMethods* nm = NumericalMethods_Create();
    // The first array is deliberately unsorted, so the element searches cannot rely on order; the
    // binary search further down gets the ascending one. The last array holds the squares of the x
    // values, which makes averages, integrals and derivatives easy to work out.
    DoubleArray data = doubles({4, 1, 9, 16}), x = doubles({0, 1, 2, 3, 4}), y = doubles({0, 1, 4, 9, 16});
    EXPECT_EQ(NumericalMethods_findNearestElement(nm, &data, 8.0), 2);
    // The neighbours are strict: 9 is present but does not count, so the closest smaller element
    // is 4 at index 0 and the closest larger one is 16 at index 3.
    EXPECT_EQ(NumericalMethods_findNearestElementLessThan(nm, &data, 9.0), 0);
    EXPECT_EQ(NumericalMethods_findNearestElementGreaterThan(nm, &data, 9.0), 3);
    EXPECT_EQ(NumericalMethods_binarySearch(nm, &y, 9.0, 5), 3);
    EXPECT_EQ(NumericalMethods_findSmallestElement(nm, &data), 1);
    EXPECT_EQ(NumericalMethods_findLargestElement(nm, &data), 3);
    EXPECT_DOUBLE_EQ(NumericalMethods_average(nm, &data), 7.5);
    // Both index limits are included: (1 + 9) / 2 = 5.
    EXPECT_DOUBLE_EQ(NumericalMethods_average_1(nm, &data, 1, 2), 5.0);
    EXPECT_DOUBLE_EQ(NumericalMethods_average_2(nm, &x, &y, 1.0, 3.0), 14.0 / 3);
    // The divisor is the number of values minus one. For 1 and 9 the mean is 5 and the squares sum
    // to 16 + 16 = 32, which is divided by 1.
    EXPECT_DOUBLE_EQ(NumericalMethods_standardDeviation_1(nm, &data, 1, 2), std::sqrt(32.0));
    EXPECT_DOUBLE_EQ(NumericalMethods_standardDeviation_2(nm, &x, &y, 0.0, 1.0), std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(NumericalMethods_standardDeviationOnInterval(nm, &x, &y, 0.0, 1.0), std::sqrt(0.5));
    // Coefficients start with the constant term: 4 + 1 x 2 + 9 x 4 + 16 x 8 = 170.
    EXPECT_DOUBLE_EQ(NumericalMethods_evaluatePolynomial(nm, 2.0, &data), 4 + 2 + 36 + 128);
    // The second point comes before the first: (x2, x1, y2, y1).
    EXPECT_DOUBLE_EQ(NumericalMethods_linearInterpolation(nm, 1.0, 2.0, 0.0, 20.0, 10.0), 15.0);

    // Long results keep all 64 bits.
    EXPECT_EQ(NumericalMethods_computeCombinations(nm, 40, 20), 137846528820LL);
    EXPECT_EQ(NumericalMethods_computePermutations(nm, 20, 20), 2432902008176640000LL);

    // The three integrations: on the Java object by x range, and static by index range and whole.
    IntegrationMethod constants;
    int trapezoid = constants.INTEGRAL_MODE_TRAPEZOID, rectangles = constants.INTEGRAL_MODE_RECTANGULAR;
    EXPECT_DOUBLE_EQ(NumericalMethods_integrate(nm, &x, &y, 1.0, 3.0, trapezoid), 0.5 * (1 + 4) + 0.5 * (4 + 9));
    // Each rectangle takes the height at its left edge, so indices 0 to 2 give 0 + 1 and the value
    // at index 2 does not enter.
    EXPECT_DOUBLE_EQ(NumericalMethods_integrate_1(nm, &x, &y, 0, 2, rectangles), 0 + 1);
    // Simpson's rule is exact for a parabola, so the sum equals the integral of x squared from 0
    // to 4, which is 64 / 3.
    EXPECT_DOUBLE_EQ(NumericalMethods_integrate_2(nm, &x, &y, constants.INTEGRAL_MODE_SIMPSONS), 64.0 / 3);

    DoubleArray out, at = doubles({0.5, 2.5});
    NumericalMethods_linearSpline(nm, &x, &y, &at, &out);
    expectNear(values(out), {0.5, 6.5});
    // The spline is evaluated at its own nodes, where it must return the given y values whatever
    // happens between them.
    NumericalMethods_cubicSpline(nm, &x, &y, &x, &out);
    expectNear(values(out), values(y));
    NumericalMethods_derivative(nm, &x, &y, 1, &out);
    // These are forward differences, for example 4 - 1 = 3. The last point has no successor and
    // repeats 7, so the result is as long as the input.
    expectNear(values(out), {1, 3, 5, 7, 7});
    NumericalMethods_twoSidedDerivative_1(nm, &x, &y, &out);
    // Inner points use both neighbours, such as (9 - 1) / 2 = 4; the two end points fall back to
    // one-sided differences, 1 and 7.
    expectNear(values(out), {1, 2, 4, 6, 7});
    NumericalMethods_twoSidedDerivative(nm, &x, &y, 2, &out);
    EXPECT_EQ(out.getLength(), 5);

    NumericalMethods_Destroy(nm);
}

TEST_F(PeaksAndNumerics, ComplexNumbersShareTheirJavaObject) {
    ComplexNumber* a = ComplexNumber_Create_1(3, 4);
    // Making a number from another does not duplicate it in Java: both wrappers refer to one
    // object, which is why later changes to either appear in both.
    ComplexNumber* copy = ComplexNumber_Create_2(a);
    EXPECT_TRUE(sameObject(a->getObject(), copy->getObject()));
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(copy), 5.0);
    ComplexNumber_setEqualTo(a, 0, 2);
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(copy), 2.0);  // the change shows through the copy
    EXPECT_DOUBLE_EQ(ComplexNumber_getPhase(copy), M_PI / 2);

    ComplexNumber* result = ComplexNumber_Create();
    ComplexNumber made(*result);  // keeps the Java number that the default constructor made
    ASSERT_FALSE(made.isWrappedObjectNull());
    ComplexNumber_add(a, 1, 1, result);  // the result adopts the Java answer in its place
    EXPECT_FALSE(sameObject(result->getObject(), made.getObject()));
    // One registration remains, the one held by the extra copy. The result must have released its
    // share of the old number when it took over the new one, or the count would be 2.
    EXPECT_EQ(bvx::testing::registrationsOf(made.getObject()), 1);
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(result), std::hypot(1, 3));
    // The shared number is now 2i. Its square is -4, of magnitude 4; dividing it by 2i gives 1;
    // its conjugate -2i has the phase -pi / 2.
    ComplexNumber_multiply_1(a, a, result);
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(result), 4.0);
    ComplexNumber_divideBy(a, 0, 2, result);
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(result), 1.0);
    ComplexNumber_conjugate(a, result);
    EXPECT_DOUBLE_EQ(ComplexNumber_getPhase(result), -M_PI / 2);
    ComplexNumber_subtract_1(a, a, result);
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(result), 0.0);
    // The value is written through the copy and read through the first wrapper, so sharing is now
    // checked in the opposite direction.
    ComplexNumber_setEqualTo_1(copy, result);
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(a), 0.0);

    // Division by zero throws in Java: the result is unbound, releasing what it held.
    ComplexNumber_divideBy(a, 0, 0, result);
    // A caller that reuses a result wrapper must check it after a failed operation, because the
    // earlier number is no longer there.
    EXPECT_TRUE(result->isWrappedObjectNull());

    ComplexNumber_Destroy(a);  // the copy stays usable
    ComplexNumber_setBitPatterns(copy, 3);
    EXPECT_DOUBLE_EQ(ComplexNumber_getMagnitude(copy), 0.0);
    for (ComplexNumber* c : {copy, result}) ComplexNumber_Destroy(c);
}

TEST_F(PeaksAndNumerics, IntegrationMethodsCarryTheJavaConstantsAndNoObject) {
    IntegrationMethod* method = IntegrationMethod_Create();
    EXPECT_TRUE(method->isWrappedObjectNull());
    const char* cls = "com/brevant/varq/numericalmethods/IntegrationMethod";
    // The members are compared with the static fields read directly from the Java class, so no
    // numeric value is fixed in this test.
    EXPECT_EQ(method->INTEGRAL_MODE_RECTANGULAR, bvx::testing::staticIntField(cls, "INTEGRAL_MODE_RECTANGULAR"));
    EXPECT_EQ(method->INTEGRAL_MODE_TRAPEZOID, bvx::testing::staticIntField(cls, "INTEGRAL_MODE_TRAPEZOID"));
    EXPECT_EQ(method->INTEGRAL_MODE_SIMPSONS, bvx::testing::staticIntField(cls, "INTEGRAL_MODE_SIMPSONS"));
    // Without this check, two reads that both came back as 0 would look like agreement.
    EXPECT_NE(method->INTEGRAL_MODE_TRAPEZOID, 0);
    EXPECT_EQ(IntegrationMethod_getIntegrationMode(method), 0);  // no Java object: no call
    IntegrationMethod_Destroy(method);
}

TEST_F(PeaksAndNumerics, DerivativeModelsAndExceptionsAreMadeByTheirJavaConstructors) {
    TimeDerivativeModel* unbound = TimeDerivativeModel_Create();
    EXPECT_TRUE(unbound->isWrappedObjectNull());
    TimeDerivativeModel* model = TimeDerivativeModel_Create_1(2, 16);
    EXPECT_FALSE(model->isWrappedObjectNull());
    // A Java constructor is recorded under the name <init> with the return type V. The two ints
    // show which constructor was chosen and in what order its arguments went.
    EXPECT_EQ(lastCall(), "com.brevant.varq.numericalmethods.TimeDerivativeModel.<init>(II)V[2, 16]");
    DoubleArray v = doubles({1, 2});
    TimeDerivativeModel_accumulateVector(model, &v);
    EXPECT_EQ(lastCall(), "com.brevant.varq.numericalmethods.TimeDerivativeModel.accumulateVector([D)V[[1.0, 2.0]]");
    DoubleArray out = doubles({9});
    TimeDerivativeModel_computeDerivative(model, 0.5, &out);
    EXPECT_EQ(out.getLength(), 0);  // the stand-in computes no derivative: it refuses, and the result is empty
    // The answer is fixed by method name and replaces the refusal seen above, so this part tests
    // how the array crosses, not how a derivative is computed.
    bvx::testing::answer("computeDerivative", bvx::testing::newJavaDoubles({0.25, 0.5, 1.0}));
    TimeDerivativeModel_computeDerivative(model, 0.5, &out);
    EXPECT_EQ(values(out), (Values{0.25, 0.5, 1.0}));  // an answer a test fixes crosses unchanged
    TimeDerivativeModel_Destroy(unbound);
    TimeDerivativeModel_Destroy(model);

    JString message = jstring("out of range");
    FindBoundIndexException* e = FindBoundIndexException_Create_1(&message);
    EXPECT_FALSE(e->isWrappedObjectNull());
    EXPECT_EQ(lastCall(),
              "com.brevant.varq.numericalmethods.FindBoundIndexException.<init>(Ljava/lang/String;)V[out of range]");
    FindBoundIndexException_Destroy(e);
}

TEST_F(PeaksAndNumerics, ArrayMathAnswersNewArraysAndLeavesItsInputs) {
    // The values make order matter: a - b starts with 1 - 2 = -1 and a / b with 1 / 2 = 0.5, so
    // exchanged operands would be caught.
    DoubleArray a = doubles({1, 10, 100}), b = doubles({2, 4, 5}), out;
    ArrayMath* math = ArrayMath_Create();
    struct Case {
        const char* name;
        std::function<void()> call;
        Values expected;
    };
    // The lambdas all write to the same output array, so each row is compared before the next one
    // runs. Clipping to 5 and 50 turns 1 into 5 and 100 into 50 and leaves 10 alone.
    const std::vector<Case> cases = {
        {"addArray", [&] { ArrayMath_addArray(math, &a, &b, &out); }, {3, 14, 105}},
        {"subtractArray", [&] { ArrayMath_subtractArray(math, &a, &b, &out); }, {-1, 6, 95}},
        {"multiplyArray", [&] { ArrayMath_multiplyArray(math, &a, &b, &out); }, {2, 40, 500}},
        {"divideArray", [&] { ArrayMath_divideArray(math, &a, &b, &out); }, {0.5, 2.5, 20}},
        {"addConstant", [&] { ArrayMath_addConstant(math, &a, 1, &out); }, {2, 11, 101}},
        {"subtractConstant", [&] { ArrayMath_subtractConstant(math, &a, 1, &out); }, {0, 9, 99}},
        {"multiplyConstant", [&] { ArrayMath_multiplyConstant(math, &a, 2, &out); }, {2, 20, 200}},
        {"divideConstant", [&] { ArrayMath_divideConstant(math, &a, 4, &out); }, {0.25, 2.5, 25}},
        {"log10Array", [&] { ArrayMath_log10Array(math, &a, &out); }, {0, 1, 2}},
        {"clipArray (minimum, then maximum)", [&] { ArrayMath_clipArray(math, &a, 5, 50, &out); }, {5, 10, 50}},
    };
    for (const Case& c : cases) {
        c.call();
        EXPECT_EQ(values(out), c.expected) << c.name;
    }
    // Checked after all the operations have run, so a change made to either input by any of them
    // would show here.
    EXPECT_EQ(values(a), (Values{1, 10, 100}));
    EXPECT_EQ(values(b), (Values{2, 4, 5}));
    DoubleArray two = doubles({1, 2});
    ArrayMath_addArray(math, &a, &two, &out);  // Java refuses arrays of different lengths
    // The output still held the three clipped values before this call, so the length of 0 shows
    // that the refusal cleared it.
    EXPECT_EQ(out.getLength(), 0);
    ArrayMath_Destroy(math);
}

TEST_F(PeaksAndNumerics, ListsKeepTheirValuesInTheSharedJavaListThatVectorSees) {
    DoubleList* list = DoubleList_Create();
    // The _1 version appends, while the one without a suffix takes an index first and inserts.
    // After the three calls the list reads 1.5, 2.5, 4.5.
    DoubleList_addValue_1(list, 2.5);
    DoubleList_addValue_1(list, 4.5);
    DoubleList_addValue(list, 0, 1.5);  // the int first: inserts at index 0
    DoubleList copy(*list);
    EXPECT_EQ(copy.size(), 3);          // Vector's member on the same Java list
    EXPECT_EQ(Vector_size(list), 3);
    EXPECT_EQ(DoubleList_getValue(&copy, 0), 1.5);
    EXPECT_EQ(copy.getValue(2), 4.5);
    // A failed read gives the same 0.0 as a stored zero, so a caller who needs to tell them apart
    // has to compare the index with the size first.
    EXPECT_EQ(DoubleList_getValue(list, 7), 0.0);  // out of range: Java throws
    DoubleList_Destroy(list);
    // The first wrapper is gone, but the copy keeps the Java list alive and readable.
    EXPECT_EQ(copy.getValue(1), 2.5);

    IntegerList* ints = IntegerList_Create();
    IntegerList_addValue_1(ints, 5);
    // Index and value are both ints here, so the compiler would not notice an exchange. Inserting
    // 7 at index 0 moves 5 to index 1, and the printed list [7, 5] confirms it.
    IntegerList_addValue(ints, 0, 7);
    EXPECT_EQ(IntegerList_getValue(ints, 0), 7);
    EXPECT_EQ(IntegerList_getValue(ints, 1), 5);
    EXPECT_EQ(ints->toString().getASCII(), std::string("[7, 5]"));
    IntegerList_Destroy(ints);
}

}  // namespace
