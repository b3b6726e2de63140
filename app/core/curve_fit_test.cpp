// The calibration curve fit and its matrix kernel, against cases computed independently (exact
// rational arithmetic for the least-squares solutions).

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "CurveFit.h"
#include "Matrix.h"

namespace sorvanta {
namespace {

// Five standards of a slightly curved calibration.
const std::vector<double> kConcentrations = {0.1, 0.2, 0.4, 0.6, 0.8};
const std::vector<double> kAbsorbances = {0.052, 0.101, 0.197, 0.310, 0.392};

// The size check is fatal because the loop indexes both vectors by the expected length. A fatal
// failure leaves this helper alone and the calling test goes on, so its later checks still run and
// may report as well.
void ExpectNearAll(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
    }
}

TEST(MatrixKernel, ProductIdentityAndInverse) {
    Matrix a(2, 3);
    a(0, 0) = 1, a(0, 1) = 2, a(0, 2) = 3, a(1, 0) = 4, a(1, 1) = 5, a(1, 2) = 6;
    // Row by row, the product with the transpose is 1+4+9 = 14, 4+10+18 = 32 and 16+25+36 = 77.
    // These are small whole numbers that a double holds exactly, hence the exact comparisons.
    const Matrix product = Multiply(a, Transpose(a));
    ASSERT_EQ(product.rows(), 2);
    ASSERT_EQ(product.columns(), 2);
    EXPECT_EQ(product(0, 0), 14.0);
    EXPECT_EQ(product(0, 1), 32.0);
    EXPECT_EQ(product(1, 1), 77.0);
    // Two columns would have to meet two rows, but a 2x3 times a 2x3 has 3 against 2. A mismatch
    // is reported as an empty matrix, not as an exception.
    EXPECT_TRUE(Multiply(a, a).empty());
    EXPECT_TRUE(Identity(0, 3).empty());
    EXPECT_EQ(Identity(2, 3)(1, 1), 1.0);
    EXPECT_EQ(Identity(2, 3)(1, 2), 0.0);

    // [[4, 7], [2, 6]] has the inverse [[0.6, -0.7], [-0.2, 0.4]].
    Matrix m(2, 2);
    m(0, 0) = 4, m(0, 1) = 7, m(1, 0) = 2, m(1, 1) = 6;
    // The determinant is 4*6 - 7*2 = 10, so the inverse is [[6, -7], [-2, 4]] divided by 10.
    // Tenths have no exact binary form, so the entries are compared with a tolerance.
    const Matrix inverse = Invert(m);
    ASSERT_EQ(inverse.rows(), 2);
    EXPECT_NEAR(inverse(0, 0), 0.6, 1e-15);
    EXPECT_NEAR(inverse(0, 1), -0.7, 1e-15);
    EXPECT_NEAR(inverse(1, 0), -0.2, 1e-15);
    EXPECT_NEAR(inverse(1, 1), 0.4, 1e-15);
    // Two ways to have no inverse share the same empty answer: a matrix that is not square, and a
    // square one in which no entry has been set. Callers can tell failure by empty() alone.
    EXPECT_TRUE(Invert(a).empty());
    EXPECT_TRUE(Invert(Matrix(2, 2)).empty());
}

TEST(MatrixKernel, PivotTiesKeepTheEarlierRow) {
    // The first column holds 1 and -1, equal in magnitude. Rows may be exchanged for a strictly
    // larger magnitude but not for an equal one, so the order stays 0, 1. Exchanging on ties would
    // alter the rounding of later steps.
    const double tie[2][2] = {{1, 2}, {-1, 3}};
    const double* tieRows[] = {tie[0], tie[1]};
    EXPECT_EQ(LUDecomposition(Matrix::FromRows(tieRows, 2, 2)).pivot(), (std::vector<int>{0, 1}));
    const double larger[2][2] = {{1, 2}, {-2, 3}};
    const double* largerRows[] = {larger[0], larger[1]};
    // Here |-2| is larger than |1|, so the second row moves up and pivot() lists the original row
    // now at each position. Both factors share one matrix: the multiplier 1 / -2 = -0.5 lies below
    // the diagonal.
    const LUDecomposition swapped(Matrix::FromRows(largerRows, 2, 2));
    EXPECT_EQ(swapped.pivot(), (std::vector<int>{1, 0}));
    EXPECT_EQ(swapped.factors()(0, 0), -2.0);
    EXPECT_EQ(swapped.factors()(1, 0), -0.5);  // L below the diagonal
    EXPECT_EQ(swapped.factors()(1, 1), 3.5);   // U: 2 - (-0.5 * 3)
}

TEST(CurveFit, PowersBySquaring) {
    // Zero to the power zero must be 1, or the constant term of a polynomial would vanish at x =
    // 0.
    EXPECT_EQ(IntegerPower(0.0, 0), 1.0);
    EXPECT_EQ(IntegerPower(2.0, 10), 1024.0);
    EXPECT_EQ(IntegerPower(2.0, -2), 0.25);
    EXPECT_EQ(IntegerPower(-3.0, 3), -27.0);
    // The magnitude of INT_MIN does not fit in an int, so negating the exponent as an int would
    // overflow. The true value is far below the smallest double and comes out as 0.
    EXPECT_EQ(IntegerPower(2.0, INT_MIN), 0.0);
    double out = 5.0;
    // With no coefficients the call reports false, yet it still writes: the earlier 5.0 is
    // replaced by 0.0.
    EXPECT_FALSE(EvaluatePolynomial({}, 2.0, out));
    EXPECT_EQ(out, 0.0);
    // Coefficients run from the constant term upwards: 1 - 3*4 + 0.5*16 = -3.
    EXPECT_TRUE(EvaluatePolynomial({1.0, -3.0, 0.5}, 4.0, out));
    EXPECT_EQ(out, -3.0);
    EXPECT_EQ(Mean({}), 0.0);
}

TEST(CurveFit, ThreeSamplesOfOrderTwoGiveTheInterpolatingParabola) {
    // y = 2 - 3x + 0.5x² through x = 1, 2, 4.
    const std::vector<double> x = {1.0, 2.0, 4.0};
    const std::vector<double> y = {-0.5, -2.0, -2.0};
    std::vector<double> coefficients;
    // Three samples and three unknowns leave no freedom, so the least-squares solution passes
    // through the points themselves. That is why the residuals are zero and R² is 1 within
    // rounding.
    ASSERT_TRUE(FitPolynomial(x, y, 2, coefficients));
    ExpectNearAll(coefficients, {2.0, -3.0, 0.5}, 1e-12);
    std::vector<double> residuals;
    ComputeResiduals(x, y, coefficients, residuals);
    ExpectNearAll(residuals, {0.0, 0.0, 0.0}, 1e-12);
    EXPECT_NEAR(ComputeRSquared(coefficients, x, y), 1.0, 1e-12);
}

TEST(CurveFit, OverdeterminedFitsMatchTheExactLeastSquaresSolution) {
    std::vector<double> coefficients;
    ASSERT_TRUE(FitPolynomial(kConcentrations, kAbsorbances, 2, coefficients));
    ExpectNearAll(coefficients, {-0.0035023790642347342, 0.53752973830293416, -0.049008723235527359}, 1e-12);
    EXPECT_NEAR(ComputeRSquared(coefficients, kConcentrations, kAbsorbances), 0.99831584431431264, 1e-12);

    // Through zero: exponents 1 and 2, with 0.0 at the constant term.
    ASSERT_TRUE(FitPolynomialTerms(kConcentrations, kAbsorbances, {1, 2}, coefficients));
    ExpectNearAll(coefficients, {0.0, 0.51992841510122201, -0.031602225059274118}, 1e-12);
    // The result is indexed by exponent, so an exponent left out still has its place. That entry
    // has to be an exact 0.0 and not a rounding residue, or the curve would miss the origin.
    EXPECT_EQ(coefficients[0], 0.0);
}

TEST(CurveFit, RepeatedOrUnorderedExponentsAreRefusedWithoutTouchingTheResult) {
    const std::vector<std::vector<int>> refused = {{1, 1}, {2, 1}, {-1, 1}, {}};
    for (const auto& exponents : refused) {
        // The 9.0 is a marker: a refused call must return false and leave it in place. This
        // differs from a singular system, where the call returns true and replaces the
        // coefficients.
        std::vector<double> coefficients = {9.0};
        EXPECT_FALSE(FitPolynomialTerms(kConcentrations, kAbsorbances, exponents, coefficients));
        EXPECT_EQ(coefficients, (std::vector<double>{9.0}));
    }
}

TEST(CurveFit, SingularNormalMatricesGiveNoCoefficients) {
    struct Case {
        const char* what;
        std::vector<double> x;
        int order;
    };
    // The last two leave a rounding residue instead of an exact 0.0 pivot.
    const Case cases[] = {
        {"all x equal (integers)", {2.0, 2.0, 2.0}, 1},
        {"all x equal (0.1)", {0.1, 0.1, 0.1}, 1},
        {"duplicate standards, two concentrations, order 2", {0.2, 0.2, 0.7, 0.7, 0.7}, 2},
        {"no samples", {}, 1},
    };
    for (const Case& c : cases) {
        std::vector<double> y(c.x.size());
        for (std::size_t i = 0; i < y.size(); ++i) {
            y[i] = 0.1 * static_cast<double>(i + 1);
        }
        std::vector<double> coefficients = {1.0};
        // A system without a unique solution is not an error of the call, so the result is true
        // with an emptied vector. Callers have to look at the coefficients as well as at the
        // return value.
        ASSERT_TRUE(FitPolynomial(c.x, y, c.order, coefficients)) << c.what;
        EXPECT_TRUE(coefficients.empty()) << c.what;
        std::vector<double> residuals;
        ComputeResiduals(c.x, y, coefficients, residuals);
        // Without coefficients the fitted value counts as 0, so each residual equals the measured
        // value itself.
        EXPECT_EQ(residuals, y) << c.what;

        if (c.order == 2) {
            // For the same singular data this function answers differently from FitPolynomial:
            // zeros up to the highest exponent, here three of them, instead of an empty vector.
            ASSERT_TRUE(FitPolynomialTerms(c.x, y, {0, 1, 2}, coefficients));
            EXPECT_EQ(coefficients, (std::vector<double>{0.0, 0.0, 0.0})) << c.what;
        }
    }
}

TEST(CurveFit, DuplicateStandardsStillFitAStraightLine) {
    const std::vector<double> x = {0.2, 0.2, 0.7, 0.7, 0.7};
    const std::vector<double> y = {0.11, 0.09, 0.36, 0.35, 0.34};
    std::vector<double> coefficients;
    // With just two distinct concentrations the line passes through the mean of each group: 0.10
    // at 0.2 and 0.35 at 0.7. The slope is 0.25 / 0.5 = 0.5 and the intercept 0.10 - 0.5*0.2 = 0.
    ASSERT_TRUE(FitPolynomial(x, y, 1, coefficients));
    ExpectNearAll(coefficients, {0.0, 0.5}, 1e-12);
}

// Standards entered in another unit (1, 2 and 3 µM as mol/L) are the same calibration: the fit
// of x * scale gives coefficient j divided by scale^j, fits exactly where the unit fit does, and
// repeated standards stay singular at every scale.
TEST(CurveFit, TheUnitOfTheConcentrationsDoesNotDecideWhetherTheyFit) {
    const std::vector<double> units = {1.0, 2.0, 3.0};
    const std::vector<double> absorbances = {0.121, 0.255, 0.362};
    struct Fit {
        const char* what;
        std::vector<int> exponents;  // empty: FitPolynomial of order 2
    };
    const Fit fits[] = {{"order 2", {}}, {"order 1", {0, 1}}, {"order 2 through zero", {1, 2}}};
    // The normal matrix of order 2 contains the sum of x⁴, which is 98 for 1, 2, 3 but about 1e-26
    // at scale 1e-7. A fixed threshold for a vanishing pivot would take such a valid fit for a
    // singular one.
    for (const double scale : {1e-6, 1e-7, 1e-3, 1e3}) {
        std::vector<double> x;
        for (double u : units) x.push_back(u * scale);
        for (const Fit& fit : fits) {
            SCOPED_TRACE(std::string(fit.what) + " at scale " + std::to_string(scale));
            std::vector<double> reference, scaled;
            if (fit.exponents.empty()) {
                ASSERT_TRUE(FitPolynomial(units, absorbances, 2, reference));
                ASSERT_TRUE(FitPolynomial(x, absorbances, 2, scaled));
            } else {
                ASSERT_TRUE(FitPolynomialTerms(units, absorbances, fit.exponents, reference));
                ASSERT_TRUE(FitPolynomialTerms(x, absorbances, fit.exponents, scaled));
            }
            ASSERT_EQ(scaled.size(), reference.size());
            // Two empty results would have equal sizes and skip the loop below, so the test would
            // pass without comparing anything.
            ASSERT_FALSE(reference.empty());
            for (std::size_t j = 0; j < reference.size(); ++j) {
                const double expected = reference[j] / std::pow(scale, static_cast<double>(j));
                // Coefficients at different scales differ by many powers of ten, so the tolerance
                // is relative. The small absolute part is for the constant term of the fit through
                // zero, where the expected value is 0.
                EXPECT_NEAR(scaled[j], expected, 1e-9 * std::fabs(expected) + 1e-15) << "coefficient " << j;
            }
            std::vector<double> residualsAtUnit, residualsScaled;
            ComputeResiduals(units, absorbances, reference, residualsAtUnit);
            ComputeResiduals(x, absorbances, scaled, residualsScaled);
            // Residuals are in units of absorbance, which the scale does not touch, so one
            // absolute tolerance serves at every scale.
            ExpectNearAll(residualsScaled, residualsAtUnit, 1e-9);
            EXPECT_NEAR(ComputeRSquared(scaled, x, absorbances), ComputeRSquared(reference, units, absorbances), 1e-9);
        }
        // Three standards and order 2 interpolate: every residual vanishes, R² is 1.
        std::vector<double> coefficients;
        ASSERT_TRUE(FitPolynomial(x, absorbances, 2, coefficients));
        EXPECT_NEAR(ComputeRSquared(coefficients, x, absorbances), 1.0, 1e-9) << scale;

        // Two concentrations, each measured twice: a parabola is not determined.
        const std::vector<double> repeated = {1.0 * scale, 1.0 * scale, 2.0 * scale, 2.0 * scale};
        const std::vector<double> y = {0.12, 0.13, 0.25, 0.24};
        ASSERT_TRUE(FitPolynomial(repeated, y, 2, coefficients));
        EXPECT_TRUE(coefficients.empty()) << "repeated standards at scale " << scale;
        ASSERT_TRUE(FitPolynomialTerms(repeated, y, {0, 1, 2}, coefficients));
        EXPECT_EQ(coefficients, (std::vector<double>{0.0, 0.0, 0.0})) << scale;
        // A straight line needs two distinct concentrations, and these data have exactly two. The
        // same samples that are singular for a parabola must therefore still give two
        // coefficients.
        ASSERT_TRUE(FitPolynomial(repeated, y, 1, coefficients));
        EXPECT_EQ(coefficients.size(), 2u) << "a straight line through them still fits at scale " << scale;
    }
}

TEST(CurveFit, RSquaredOfConstantValuesIsNotANumber) {
    const std::vector<double> x = {0.1, 0.2, 0.3};
    const std::vector<double> y = {0.5, 0.5, 0.5};
    std::vector<double> coefficients;
    ASSERT_TRUE(FitPolynomial(x, y, 1, coefficients));
    // R² compares the residuals with the spread of the values about their mean. Constant values
    // have no spread, so the ratio is undefined and NaN is expected instead of a misleading 0 or
    // 1. No samples at all gives the same answer.
    EXPECT_TRUE(std::isnan(ComputeRSquared(coefficients, x, y)));
    EXPECT_TRUE(std::isnan(ComputeRSquared(coefficients, {}, {})));
}

TEST(CurveFit, ASecondRunIsBitIdentical) {
    auto run = [] {
        std::vector<double> results;
        std::vector<double> coefficients;
        FitPolynomial(kConcentrations, kAbsorbances, 2, coefficients);
        results.insert(results.end(), coefficients.begin(), coefficients.end());
        // The two data sets swap roles here, and the coefficients replace those of the first fit.
        // The residuals and R² below use them on unswapped data, which means nothing physically
        // but is enough to test repeatability.
        FitPolynomialTerms(kAbsorbances, kConcentrations, {1, 2}, coefficients);
        results.insert(results.end(), coefficients.begin(), coefficients.end());
        std::vector<double> residuals;
        ComputeResiduals(kConcentrations, kAbsorbances, coefficients, residuals);
        results.insert(results.end(), residuals.begin(), residuals.end());
        results.push_back(ComputeRSquared(coefficients, kConcentrations, kAbsorbances));
        return results;
    };
    const std::vector<double> first = run();
    const std::vector<double> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 would count as different,
    // while == would accept them.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(double)), 0);
}

}  // namespace
}  // namespace sorvanta
