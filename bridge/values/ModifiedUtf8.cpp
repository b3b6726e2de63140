#include "ModifiedUtf8.h"

#include <cstring>

namespace bvx::text {
namespace {

using Byte = unsigned char;

bool continuation(Byte b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed sequence that starts at `s` (1 to 4), or 0 when the first byte
// starts none. Encoded surrogates (ED A0..BF) and the modified NUL (C0 80) count as well formed:
// they are modified UTF-8 already.
int sequenceLength(const Byte* s) {
    Byte b = s[0];
    if (b < 0x80) return 1;
    if (b == 0xC0) return s[1] == 0x80 ? 2 : 0;
    if (b >= 0xC2 && b <= 0xDF) return continuation(s[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        Byte low = b == 0xE0 ? 0xA0 : 0x80;
        return s[1] >= low && s[1] <= 0xBF && continuation(s[2]) ? 3 : 0;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        Byte low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
        return s[1] >= low && s[1] <= high && continuation(s[2]) && continuation(s[3]) ? 4 : 0;
    }
    return 0;
}

void appendThreeBytes(std::string& out, unsigned unit) {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

bool allAscii(const char* text) {
    for (auto* s = reinterpret_cast<const Byte*>(text); *s; ++s)
        if (*s >= 0x80) return false;
    return true;
}

// An encoded high surrogate (ED A0..AF xx) followed by an encoded low one (ED B0..BF xx).
bool surrogatePair(const Byte* s) {
    return s[0] == 0xED && s[1] >= 0xA0 && s[1] <= 0xAF && continuation(s[2]) && s[3] == 0xED && s[4] >= 0xB0 &&
           s[4] <= 0xBF && continuation(s[5]);
}

}  // namespace

const char* toModifiedUtf8(const char* utf8, std::string& storage) {
    if (!utf8 || allAscii(utf8)) return utf8;
    storage.clear();
    auto* s = reinterpret_cast<const Byte*>(utf8);
    while (*s) {
        int n = sequenceLength(s);
        if (n == 4) {
            unsigned code = ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
            code -= 0x10000;
            appendThreeBytes(storage, 0xD800 + (code >> 10));
            appendThreeBytes(storage, 0xDC00 + (code & 0x3FF));
        } else if (n > 0) {
            storage.append(reinterpret_cast<const char*>(s), static_cast<size_t>(n));
        } else {  // no UTF-8 here: the Latin-1 character of the byte's value
            storage += static_cast<char>(0xC0 | (s[0] >> 6));
            storage += static_cast<char>(0x80 | (s[0] & 0x3F));
            n = 1;
        }
        s += n;
    }
    return storage.c_str();
}

const char* fromModifiedUtf8(const char* modified, std::string& storage) {
    if (!modified || !std::strstr(modified, "\xED")) return modified;
    storage.clear();
    auto* s = reinterpret_cast<const Byte*>(modified);
    while (*s) {
        if (surrogatePair(s)) {
            unsigned high = ((s[1] & 0x0Fu) << 6) | (s[2] & 0x3Fu);
            unsigned low = ((s[4] & 0x0Fu) << 6) | (s[5] & 0x3Fu);
            unsigned code = 0x10000 + (high << 10) + low;
            storage += static_cast<char>(0xF0 | (code >> 18));
            storage += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            storage += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            storage += static_cast<char>(0x80 | (code & 0x3F));
            s += 6;
        } else {
            storage += static_cast<char>(*s++);
        }
    }
    return storage.c_str();
}

}  // namespace bvx::text
