/*
 * Implements dense matrix arithmetic and solves linear systems through an LU factorisation.
 * Elements sit row by row in one vector, and operations report unusable input by returning the
 * empty matrix, so callers test for that. Invert factorises its input, rejects a singular one and
 * solves against the identity. Factorising records the row swaps in the pivot list, which Solve
 * applies to the right-hand side before its two substitution passes.
 */
#include "Matrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sorvanta {

Matrix::Matrix(int rows, int columns)
    : rowCount(std::max(rows, 0)), columnCount(std::max(columns, 0)) {
    // Both factors are widened before multiplying, so the element count is not computed in int,
    // where large dimensions could overflow.
    elements.assign(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(columnCount), 0.0);
}

Matrix Matrix::FromRows(const double* const* rows, int rowCount, int columns) {
    Matrix m(rowCount, columns);
    // The loops use the matrix's own dimensions, already raised to at least 0, so a negative count
    // reads nothing from `rows`.
    for (int i = 0; i < m.rows(); ++i) {
        for (int j = 0; j < m.columns(); ++j) {
            m(i, j) = rows[i][j];
        }
    }
    return m;
}

void Matrix::SwapRows(int a, int b) {
    for (int j = 0; j < columnCount; ++j) {
        std::swap((*this)(a, j), (*this)(b, j));
    }
}

Matrix Transpose(const Matrix& a) {
    Matrix t(a.columns(), a.rows());
    for (int i = 0; i < a.rows(); ++i) {
        for (int j = 0; j < a.columns(); ++j) {
            t(j, i) = a(i, j);
        }
    }
    return t;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
    if (a.columns() != b.rows()) {
        return Matrix();
    }
    Matrix product(a.rows(), b.columns());
    for (int i = 0; i < a.rows(); ++i) {
        for (int j = 0; j < b.columns(); ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.columns(); ++k) {
                sum += a(i, k) * b(k, j);
            }
            product(i, j) = sum;
        }
    }
    return product;
}

Matrix Identity(int rows, int columns) {
    if (rows < 1 || columns < 1) {
        return Matrix();
    }
    Matrix identity(rows, columns);
    for (int i = 0; i < std::min(rows, columns); ++i) {
        identity(i, i) = 1.0;
    }
    return identity;
}

Matrix PermutedRows(const Matrix& b, const std::vector<int>& pivot, int lastColumn) {
    if (lastColumn >= b.columns()) {
        return Matrix();
    }
    // Element access does no range check, so every row index is verified before copying starts.
    for (const int row : pivot) {
        if (row < 0 || row >= b.rows()) {
            return Matrix();
        }
    }
    // lastColumn is inclusive, hence the + 1. A pivot list {2, 0, 1} puts row 2 of b first, then
    // rows 0 and 1.
    Matrix permuted(static_cast<int>(pivot.size()), lastColumn + 1);
    for (int i = 0; i < permuted.rows(); ++i) {
        for (int j = 0; j < permuted.columns(); ++j) {
            permuted(i, j) = b(pivot[static_cast<std::size_t>(i)], j);
        }
    }
    return permuted;
}

Matrix Invert(const Matrix& a) {
    if (a.empty() || a.rows() != a.columns()) {
        return Matrix();
    }
    const Matrix identity = Identity(a.rows(), a.columns());
    const LUDecomposition decomposition(a);
    // Must come before Solve, which divides by the diagonal of U without testing it.
    if (decomposition.IsSingular()) {
        return Matrix();
    }
    return decomposition.Solve(identity);
}

LUDecomposition::LUDecomposition(const Matrix& a) : lu(a) {
    const int m = lu.rows();
    const int n = lu.columns();
    pivots.resize(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        pivots[static_cast<std::size_t>(i)] = i;
    }
    // Taken from the input because elimination overwrites lu. Row swaps do not change a column's
    // largest magnitude, so the scales stay valid for IsSingular.
    columnScale.assign(static_cast<std::size_t>(n), 0.0);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < m; ++i) {
            columnScale[static_cast<std::size_t>(j)] = std::max(columnScale[static_cast<std::size_t>(j)], std::fabs(a(i, j)));
        }
    }
    // Works column by column. For rows (2, 1) and (4, 6), column 0 swaps the rows and stores the
    // multiplier 2 / 4 = 0.5; column 1 then gives 1 - 0.5 * 6 = -2. The result is (4, 6) and (0.5,
    // -2) with pivots {1, 0}.
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < m; ++i) {
            const int kmax = std::min(i, j);
            double s = 0.0;
            for (int k = 0; k < kmax; ++k) {
                s += lu(i, k) * lu(k, j);
            }
            lu(i, j) -= s;
        }
        int p = j;
        for (int i = j + 1; i < m; ++i) {
            if (std::fabs(lu(i, j)) > std::fabs(lu(p, j))) {
                p = i;
            }
        }
        if (p != j) {
            // Whole rows are swapped, including the multipliers already stored to the left, so L
            // stays in step with the pivot list.
            lu.SwapRows(p, j);
            std::swap(pivots[static_cast<std::size_t>(p)], pivots[static_cast<std::size_t>(j)]);
        }
        // j can pass the last row when the matrix is wider than tall. A zero pivot means the
        // entries below are zero too, since the largest was chosen, so there is nothing to divide.
        if (j < m && lu(j, j) != 0.0) {
            for (int i = j + 1; i < m; ++i) {
                lu(i, j) /= lu(j, j);
            }
        }
    }
}

bool LUDecomposition::IsSingular() const {
    const int order = std::min(lu.rows(), lu.columns());
    for (int j = 0; j < order; ++j) {
        // The test is <= so that an all-zero column, with pivot 0 and scale 0, counts as singular.
        if (std::fabs(lu(j, j)) <= kSingularTolerance * columnScale[static_cast<std::size_t>(j)]) {
            return true;
        }
    }
    return false;
}

Matrix LUDecomposition::Solve(const Matrix& b) const {
    const int n = lu.rows();
    if (n != lu.columns() || b.rows() != n || b.columns() < 1) {
        return Matrix();
    }
    Matrix x = PermutedRows(b, pivots, b.columns() - 1);
    const int nx = x.columns();
    // Forward substitution with L; its diagonal is an implied 1, so nothing is divided.
    for (int k = 0; k < n; ++k) {
        for (int i = k + 1; i < n; ++i) {
            for (int c = 0; c < nx; ++c) {
                x(i, c) -= x(k, c) * lu(i, k);
            }
        }
    }
    // Back substitution with U from the last row up: each solved row is subtracted from the rows
    // above it.
    for (int k = n - 1; k >= 0; --k) {
        for (int c = 0; c < nx; ++c) {
            x(k, c) /= lu(k, k);
        }
        for (int i = 0; i < k; ++i) {
            for (int c = 0; c < nx; ++c) {
                x(i, c) -= x(k, c) * lu(i, k);
            }
        }
    }
    return x;
}

}  // namespace sorvanta
