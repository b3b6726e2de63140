#include "CurveFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Matrix.h"

namespace sorvanta {

namespace {

// Scales each column of `a` by the power of two that brings its largest magnitude into
// [0.5, 1) and returns the factors. A column of concentrations in mol/L (1e-6) and one of their
// squares (1e-12) then weigh like a column of ones, so the singularity test of the normal matrix
// judges the samples and not the unit they are entered in; powers of two scale without rounding.
std::vector<double> ScaleColumns(Matrix& a) {
    std::vector<double> scales(static_cast<std::size_t>(a.columns()), 1.0);
    for (int j = 0; j < a.columns(); ++j) {
        double largest = 0.0;
        for (int i = 0; i < a.rows(); ++i) {
            largest = std::max(largest, std::fabs(a(i, j)));
        }
        if (!(largest > 0.0) || !std::isfinite(largest)) {
            continue;  // a column of zeros stays singular, a non-finite one stays as it is
        }
        int exponent = 0;
        std::frexp(largest, &exponent);
        const double scale = std::ldexp(1.0, -exponent);
        for (int i = 0; i < a.rows(); ++i) {
            a(i, j) *= scale;
        }
        scales[static_cast<std::size_t>(j)] = scale;
    }
    return scales;
}

// N^-1 of the normal equations N = At A for the column-scaled A; empty when N is singular.
Matrix NormalInverse(const Matrix& scaled) { return Invert(Multiply(Transpose(scaled), scaled)); }

// Solves the least-squares problem A c = y through the normal equations, c = (N^-1 At) Y with
// N = At A, on the column-scaled A. Singular N gives an empty solution.
std::vector<double> SolveLeastSquares(Matrix a, const std::vector<double>& y) {
    const std::vector<double> scales = ScaleColumns(a);
    Matrix column(a.rows(), 1);
    for (int i = 0; i < a.rows(); ++i) {
        column(i, 0) = y[static_cast<std::size_t>(i)];
    }
    const Matrix at = Transpose(a);
    const Matrix inverse = NormalInverse(a);
    const Matrix solution = Multiply(Multiply(inverse, at), column);
    std::vector<double> coefficients;
    if (solution.columns() == 1) {
        // The solution belongs to the scaled columns: c = S c'.
        for (int i = 0; i < solution.rows(); ++i) {
            coefficients.push_back(solution(i, 0) * scales[static_cast<std::size_t>(i)]);
        }
    }
    return coefficients;
}

// Design matrix with one column per exponent: A(i, j) = x[i]^exponent[j].
Matrix DesignMatrix(const std::vector<double>& x, std::size_t samples, const std::vector<int>& exponents) {
    Matrix a(static_cast<int>(samples), static_cast<int>(exponents.size()));
    for (int i = 0; i < a.rows(); ++i) {
        for (int j = 0; j < a.columns(); ++j) {
            a(i, j) = IntegerPower(x[static_cast<std::size_t>(i)], exponents[static_cast<std::size_t>(j)]);
        }
    }
    return a;
}

}  // namespace

double IntegerPower(double x, int p) {
    // The magnitude as unsigned, so that the most negative int has one too.
    unsigned magnitude = p < 0 ? 0u - static_cast<unsigned>(p) : static_cast<unsigned>(p);
    double result = 1.0;
    double base = x;
    while (magnitude != 0) {
        if (magnitude & 1u) {
            result *= base;
        }
        magnitude >>= 1;
        if (magnitude != 0) {
            base *= base;
        }
    }
    return p < 0 ? 1.0 / result : result;
}

bool EvaluatePolynomial(const std::vector<double>& coefficients, double x, double& out) {
    out = 0.0;
    if (coefficients.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        out += coefficients[i] * IntegerPower(x, static_cast<int>(i));
    }
    return true;
}

bool FitPolynomial(const std::vector<double>& x, const std::vector<double>& y, int order,
                   std::vector<double>& coefficients) {
    std::vector<int> powers;
    for (int j = 0; j <= order; ++j) {
        powers.push_back(j);
    }
    const std::size_t samples = std::min(x.size(), y.size());
    coefficients = SolveLeastSquares(DesignMatrix(x, samples, powers), y);
    return true;
}

bool FitPolynomialTerms(const std::vector<double>& x, const std::vector<double>& y, const std::vector<int>& exponents,
                        std::vector<double>& coefficients) {
    if (exponents.empty() || exponents.front() < 0) {
        return false;
    }
    for (std::size_t j = 1; j < exponents.size(); ++j) {
        if (exponents[j] <= exponents[j - 1]) {
            return false;
        }
    }
    const std::size_t samples = std::min(x.size(), y.size());
    const std::vector<double> solution = SolveLeastSquares(DesignMatrix(x, samples, exponents), y);
    coefficients.assign(static_cast<std::size_t>(exponents.back()) + 1, 0.0);
    for (std::size_t j = 0; j < solution.size() && j < exponents.size(); ++j) {
        coefficients[static_cast<std::size_t>(exponents[j])] = solution[j];
    }
    return true;
}

bool FitIsDetermined(const std::vector<double>& x, const std::vector<int>& exponents) {
    Matrix a = DesignMatrix(x, x.size(), exponents);
    ScaleColumns(a);
    return !NormalInverse(a).empty();
}

void ComputeResiduals(const std::vector<double>& x, const std::vector<double>& y,
                      const std::vector<double>& coefficients, std::vector<double>& residuals) {
    residuals.assign(y.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < y.size() && i < x.size(); ++i) {
        double fitted = 0.0;
        EvaluatePolynomial(coefficients, x[i], fitted);
        residuals[i] = y[i] - fitted;
    }
}

double ComputeRSquared(const std::vector<double>& coefficients, const std::vector<double>& x,
                       const std::vector<double>& y) {
    std::vector<double> residuals;
    ComputeResiduals(x, y, coefficients, residuals);
    const double mean = Mean(y);
    double ssRes = 0.0;
    double ssTot = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        ssRes += residuals[i] * residuals[i];
        ssTot += (y[i] - mean) * (y[i] - mean);
    }
    if (ssTot == 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return 1.0 - ssRes / ssTot;
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (const double v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
}

}  // namespace sorvanta
