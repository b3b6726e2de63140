#pragma once
// Least-squares polynomial fits for the concentration calibration, through the normal
// equations, with residuals and the coefficient of determination. Coefficient i multiplies
// x to the power i: a polynomial of order k has k + 1 coefficients, the constant term first.

#include <vector>

namespace sorvanta {

// x to the integer power p by repeated squaring; x^0 is 1.0, also for x = 0; a negative p
// gives the reciprocal.
double IntegerPower(double x, int p);

// out = sum of c[i] x^i. With no coefficients out = 0 and the result is false.
bool EvaluatePolynomial(const std::vector<double>& coefficients, double x, double& out);

// Fits y = c0 + c1 x + ... + ck x^k over the pairs (x[i], y[i]); always true. When the normal
// matrix is singular (fewer distinct x values than coefficients) the coefficients are empty.
bool FitPolynomial(const std::vector<double>& x, const std::vector<double>& y, int order,
                   std::vector<double>& coefficients);

// Fits y = sum of cj x^ej for the strictly increasing, non-negative exponents e0 < e1 < ...;
// the result has e_last + 1 entries with 0.0 at the powers not listed (all zeros when the
// normal matrix is singular). False, with the coefficients untouched, for an empty list, a
// negative exponent, or an exponent not larger than the one before it.
bool FitPolynomialTerms(const std::vector<double>& x, const std::vector<double>& y, const std::vector<int>& exponents,
                        std::vector<double>& coefficients);

// Whether a least-squares fit of y = sum of cj x^ej over these x values has one solution: false
// when its normal matrix is singular, as when the x values take fewer different values than
// there are exponents (or are all 0 while no exponent is 0).
bool FitIsDetermined(const std::vector<double>& x, const std::vector<int>& exponents);

// residual i = y[i] - p(x[i]), one per y value (NaN for a y value without an x value).
void ComputeResiduals(const std::vector<double>& x, const std::vector<double>& y,
                      const std::vector<double>& coefficients, std::vector<double>& residuals);

// R² = 1 - SSres / SStot. NaN when SStot is 0 (all y values equal, or none): no fit is measured.
double ComputeRSquared(const std::vector<double>& coefficients, const std::vector<double>& x,
                       const std::vector<double>& y);

// Sum divided by count; 0.0 for no values.
double Mean(const std::vector<double>& values);

}  // namespace sorvanta
