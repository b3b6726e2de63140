#pragma once
// A small dense matrix of doubles and its LU decomposition with partial pivoting, the kernel of
// the calibration curve fit. Loops run in index order, so equal inputs give bit-identical
// results.

#include <cstddef>
#include <vector>

namespace sorvanta {

class Matrix {
public:
    // The empty matrix (no rows, no columns): the result of an operation that cannot produce one.
    Matrix() = default;
    // A rows x columns matrix of zeros; negative dimensions count as 0.
    Matrix(int rows, int columns);
    // A copy of `rows` row arrays of `columns` values each.
    static Matrix FromRows(const double* const* rows, int rowCount, int columns);

    int rows() const { return rowCount; }
    int columns() const { return columnCount; }
    bool empty() const { return rowCount == 0 || columnCount == 0; }

    double& operator()(int row, int column) { return elements[Index(row, column)]; }
    double operator()(int row, int column) const { return elements[Index(row, column)]; }
    void SwapRows(int a, int b);

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount) + static_cast<std::size_t>(column);
    }

    std::vector<double> elements;
    int rowCount = 0;
    int columnCount = 0;
};

Matrix Transpose(const Matrix& a);
// The product; the empty matrix when a's columns differ from b's rows.
Matrix Multiply(const Matrix& a, const Matrix& b);
// 1.0 where row equals column, else 0.0; the empty matrix when a dimension is below 1.
Matrix Identity(int rows, int columns);
// The matrix whose row i is row pivot[i] of b, columns 0 to lastColumn; the empty matrix when
// an index is out of range.
Matrix PermutedRows(const Matrix& b, const std::vector<int>& pivot, int lastColumn);
// The inverse of a square matrix; the empty matrix when it is not square or is singular.
Matrix Invert(const Matrix& a);

class LUDecomposition {
public:
    // Factorises at once (left-looking Crout/Doolittle form, partial pivoting; ties keep the
    // earlier row).
    explicit LUDecomposition(const Matrix& a);

    // L below the diagonal (unit diagonal not stored), U on and above it.
    const Matrix& factors() const { return lu; }
    std::vector<int> pivot() const { return pivots; }
    // Whether a pivot is zero relative to its column: |U(j, j)| no larger than
    // kSingularTolerance times the largest magnitude in column j of the factorised matrix.
    // Rounding leaves a residue of a few 1e-16 there when the matrix is singular in exact
    // arithmetic (the normal matrix of repeated standards), so an exact 0.0 test misses it.
    bool IsSingular() const;
    // X with A X = B for a square A, B with as many rows as A; the empty matrix when the rows
    // differ.
    Matrix Solve(const Matrix& b) const;

    static constexpr double kSingularTolerance = 1e-13;

private:
    Matrix lu;
    std::vector<int> pivots;
    std::vector<double> columnScale;  // largest magnitude of each column of the factorised matrix
};

}  // namespace sorvanta
