/*
 * Owns a block of strings and replaces it as a whole. Copying builds the new block first and then
 * swaps it in through replace; moving passes the block on and leaves the source empty.
 */
#include "JStringArray.h"

#include <utility>

JStringArray::JStringArray(JStringArray&& other) noexcept
    : AbstractArray(std::exchange(other.length, 0)), elements(std::exchange(other.elements, nullptr)) {}

JStringArray& JStringArray::operator=(const JStringArray& other) {
    if (this != &other) setObjects(other.elements, other.length);
    return *this;
}

JStringArray& JStringArray::operator=(JStringArray&& other) noexcept {
    if (this != &other) {
        int count = std::exchange(other.length, 0);
        replace(std::exchange(other.elements, nullptr), count);
    }
    return *this;
}

JStringArray::~JStringArray() { delete[] elements; }

void JStringArray::setObjects(const JString* strings, int count) {
    JString* block = nullptr;
    if (strings && count > 0) {
        block = new JString[count];
        for (int i = 0; i < count; ++i) block[i] = strings[i];
    } else {
        count = 0;
    }
    // The old block is freed only now, so strings may point into it: setObjects(getObjects() + 1,
    // 2) on three elements keeps the last two.
    replace(block, count);
}

JString JStringArray::getElementAt(int index) const {
    if (index < 0 || index >= length) return JString();
    return elements[index];
}

// Takes ownership of block, which must be null or come from new JString[].
void JStringArray::replace(JString* block, int count) noexcept {
    delete[] elements;
    elements = block;
    length = count;
}
