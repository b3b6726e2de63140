#pragma once
// Common base of the value arrays and of every wrapper-array class: the element count.

#include "CxxApi.h"

namespace bvx::detail {
struct ArrayFill;  // lets the bridge fill an array's storage in place
}

class BVX_COMMON_API AbstractArray {
public:
    AbstractArray() noexcept = default;
    explicit AbstractArray(int count) noexcept : length(count) {}

    int getLength() const { return length; }
    // Kept for callers of the original interface; the storage is freed by each array's destructor.
    void freeMemory() {}

protected:
    void setLength(int count) { length = count; }

    int length = 0;
};
