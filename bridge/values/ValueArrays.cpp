/*
 * Converts between an int array's elements and bytes.
 */
#include "ValueArrays.h"

unsigned char* IntArray::getCharValues() {
    delete[] charValues;
    charValues = nullptr;
    if (length > 0) {
        charValues = new unsigned char[length];
        // 300 becomes 44 and -1 becomes 255.
        for (int i = 0; i < length; ++i) charValues[i] = static_cast<unsigned char>(values[i] & 0xFF);
    }
    return charValues;
}

void IntArray::setCharValues(const unsigned char* bytes, int count) {
    if (!bytes || count < 1) return;
    int* widened = new int[count];
    for (int i = 0; i < count; ++i) widened[i] = bytes[i];
    // The byte view is left alone, so bytes may be that view; it does not follow the new elements.
    delete[] values;
    values = widened;
    length = count;
}
