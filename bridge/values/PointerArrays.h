#pragma once
// Blocks of opaque pointers for callers of the flat interface.

#include "CxxApi.h"

#include "AbstractArray.h"

// An owned copy of a block of pointers; the objects pointed to are neither copied nor freed.
class BVX_COMMON_API ArrayOfObjects : public AbstractArray {
public:
    ArrayOfObjects() noexcept = default;
    ArrayOfObjects(void* block, int count) { setObjects(block, count); }
    ArrayOfObjects(const ArrayOfObjects& other) : AbstractArray() { setObjects(other.objects, other.length); }
    ArrayOfObjects& operator=(const ArrayOfObjects& other);
    ~ArrayOfObjects() { delete[] objects; }

    // Replaces the block with a copy of `count` pointers from `block` (an array of pointers).
    void setObjects(void* block, int count);
    void* getObjects() { return objects; }
    void* getObject() { return objects; }

private:
    void** objects = nullptr;
};

// A count and the caller's pointer to its arrays; nothing is owned or freed. The pointer is typed
// as the common base, so callers index it with their own element type, not through this class.
class BVX_COMMON_API ArrayOfArrays : public AbstractArray {
public:
    ArrayOfArrays() noexcept = default;
    ArrayOfArrays(AbstractArray* arrays, int count) noexcept
        : AbstractArray(count > 0 ? count : 0), arrays(arrays) {}

    AbstractArray* getArrays() { return arrays; }

private:
    AbstractArray* arrays = nullptr;
};
