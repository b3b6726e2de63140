#pragma once
// A Java string on the native side: an owned, NUL-terminated 8-bit text holding the JVM's
// modified UTF-8 form (or the caller's bytes, unchanged). No character set conversion happens.

#include "CxxApi.h"

class BVX_COMMON_API JString {
public:
    JString() noexcept = default;
    JString(const JString& other);
    JString(JString&& other) noexcept;
    JString& operator=(const JString& other);
    JString& operator=(JString&& other) noexcept;
    ~JString();

    // Replaces the text with a copy of `text`; a null text leaves a string without text.
    void setASCII(const char* text);
    // The owned text itself, valid until the string changes; null when it was never set.
    char* getASCII() { return ascii; }
    const char* getASCII() const { return ascii; }
    // Length in bytes, without the terminating NUL.
    int getLength() const { return length; }

private:
    void free() noexcept;

    char* ascii = nullptr;
    int length = 0;
};
