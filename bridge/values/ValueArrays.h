#pragma once
// Owned buffers of Java primitive values: spectra and wavelength axes cross every library
// border as a DoubleArray. Every copy is deep; an empty array holds no buffer.

#include "CxxApi.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "AbstractArray.h"

static_assert(CHAR_MIN < 0, "CharArray carries Java bytes as signed char values");

template <class T>
class ValueArray : public AbstractArray {
public:
    using value_type = T;

    ValueArray() noexcept = default;
    // Copies `count` values; a count below 1 (or no values) gives an empty array.
    ValueArray(const T* values, int count) { assign(values, count); }
    ValueArray(const ValueArray& other) : AbstractArray() { assign(other.values, other.length); }
    ValueArray(ValueArray&& other) noexcept
        : AbstractArray(std::exchange(other.length, 0)), values(std::exchange(other.values, nullptr)) {}
    ValueArray& operator=(const ValueArray& other) {
        if (this != &other) assign(other.values, other.length);
        return *this;
    }
    ValueArray& operator=(ValueArray&& other) noexcept {
        if (this != &other) {
            delete[] values;
            values = std::exchange(other.values, nullptr);
            length = std::exchange(other.length, 0);
        }
        return *this;
    }
    ~ValueArray() { delete[] values; }

    // Replaces the contents with a copy of `count` values.
    void setValues(const T* source, int count) { assign(source, count); }

    // Element access for C++ callers: the owned buffer as a range.
    const T* begin() const { return values; }
    const T* end() const { return values + length; }
    T operator[](int index) const { return values[index]; }

protected:
    void assign(const T* source, int count) {
        T* copy = nullptr;
        if (source && count > 0) {
            copy = new T[count];
            std::memcpy(copy, source, sizeof(T) * static_cast<size_t>(count));
        } else {
            count = 0;
        }
        delete[] values;
        values = copy;
        length = count;
    }

    T* values = nullptr;

    friend struct bvx::detail::ArrayFill;
};

class BVX_COMMON_API DoubleArray : public ValueArray<double> {
public:
    using ValueArray::ValueArray;
    double* getDoubleValues() { return values; }
    const double* getDoubleValues() const { return values; }
};

class BVX_COMMON_API FloatArray : public ValueArray<float> {
public:
    using ValueArray::ValueArray;
    float* getFloatValues() { return values; }
    const float* getFloatValues() const { return values; }
};

// 32-bit elements on every build, as the original interface's `long` was on its platforms.
class BVX_COMMON_API LongArray : public ValueArray<int32_t> {
public:
    using ValueArray::ValueArray;
    int32_t* getLongValues() { return values; }
    const int32_t* getLongValues() const { return values; }
};

// Java short arrays, and Java boolean arrays as elements 0 and 1.
class BVX_COMMON_API ShortArray : public ValueArray<short> {
public:
    using ValueArray::ValueArray;
    short* getShortValues() { return values; }
    const short* getShortValues() const { return values; }
};

// Java byte arrays.
class BVX_COMMON_API CharArray : public ValueArray<char> {
public:
    using ValueArray::ValueArray;
    char* getCharValues() { return values; }
    const char* getCharValues() const { return values; }
};

// Java int arrays, with a byte view for callers that want the low 8 bits of each element.
class BVX_COMMON_API IntArray : public ValueArray<int> {
public:
    using ValueArray::ValueArray;
    using ValueArray::setValues;
    IntArray() noexcept = default;
    IntArray(const IntArray& other) : ValueArray(other) {}  // the byte view is not copied
    IntArray(IntArray&& other) noexcept : ValueArray(std::move(other)) {}
    // Assignment replaces the elements and keeps this array's own byte view.
    IntArray& operator=(const IntArray& other) {
        ValueArray::operator=(other);
        return *this;
    }
    IntArray& operator=(IntArray&& other) noexcept {
        ValueArray::operator=(std::move(other));
        return *this;
    }
    ~IntArray() { delete[] charValues; }

    int* getIntValues() { return values; }
    const int* getIntValues() const { return values; }

    // A new view of the low 8 bits of each element, owned by the array. It replaces (and
    // invalidates) the view that the previous call returned.
    unsigned char* getCharValues();
    // Elements become the bytes, widened without sign; a count below 1 changes nothing.
    void setCharValues(const unsigned char* bytes, int count);
    void setValues(const unsigned char* bytes, int count) { setCharValues(bytes, count); }

private:
    unsigned char* charValues = nullptr;
};
