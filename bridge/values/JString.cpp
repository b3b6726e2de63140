/*
 * Keeps each string's text in a heap buffer of its own, with the length in bytes. Copying goes
 * through setASCII and duplicates the buffer; moving hands it over and leaves the source without
 * text.
 */
#include "JString.h"

#include <cstring>
#include <utility>

JString::JString(const JString& other) { setASCII(other.ascii); }

JString::JString(JString&& other) noexcept
    : ascii(std::exchange(other.ascii, nullptr)), length(std::exchange(other.length, 0)) {}

JString& JString::operator=(const JString& other) {
    if (this != &other) setASCII(other.ascii);
    return *this;
}

JString& JString::operator=(JString&& other) noexcept {
    if (this != &other) {
        free();
        ascii = std::exchange(other.ascii, nullptr);
        length = std::exchange(other.length, 0);
    }
    return *this;
}

JString::~JString() { free(); }

void JString::setASCII(const char* text) {
    if (text == ascii && text) return;  // setting a string to its own text keeps it
    char* copy = nullptr;
    size_t size = 0;
    if (text) {
        size = std::strlen(text);
        copy = new char[size + 1];
        std::memcpy(copy, text, size + 1);
    }
    // The old buffer goes only after the copy is made, so text may point into this string's own
    // text.
    free();
    ascii = copy;
    length = static_cast<int>(size);
}

void JString::free() noexcept {
    delete[] ascii;
    ascii = nullptr;
    length = 0;
}
