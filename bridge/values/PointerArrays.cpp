/*
 * Copies a caller's pointers into an owned block; a null block or a count below 1 empties the
 * array.
 */
#include "PointerArrays.h"

#include <algorithm>

ArrayOfObjects& ArrayOfObjects::operator=(const ArrayOfObjects& other) {
    if (this != &other) setObjects(other.objects, other.length);
    return *this;
}

void ArrayOfObjects::setObjects(void* block, int count) {
    void** copy = nullptr;
    if (block && count > 0) {
        void** source = static_cast<void**>(block);
        copy = new void*[count];
        std::copy(source, source + count, copy);
    } else {
        count = 0;
    }
    // Freed after the copy, so block may be this array's own.
    delete[] objects;
    objects = copy;
    length = count;
}
