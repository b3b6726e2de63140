/*
 * Converts text between UTF-16 bytes, UTF-16 units and UTF-8, and offers searching, trimming, line
 * splitting and ASCII case folding on top. The functions share no state and report no malformed
 * input: each conversion puts a substitute in its place and goes on. The trimming and cutting
 * functions return views into the caller's text, which must outlive them.
 */
#include "TextCodec.h"

#include <cstdint>

namespace sorvanta {

namespace {

// highByte is the offset of the high byte within each pair: 1 for little-endian, 0 for big-endian.
// Bytes 41 00 with highByte 1 give U+0041. An odd last byte is dropped, and a byte order mark
// stays in the text as U+FEFF.
std::u16string DecodeUtf16(std::string_view bytes, int highByte) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast to unsigned char matters where char is signed: a byte from 0x80 up would
        // otherwise extend its sign into the other half of the unit.
        const auto high = static_cast<unsigned char>(bytes[2 * i + highByte]);
        const auto low = static_cast<unsigned char>(bytes[2 * i + 1 - highByte]);
        text[i] = static_cast<char16_t>(low | (high << 8));
    }
    return text;
}

}  // namespace

std::u16string DecodeUtf16LE(std::string_view bytes) {
    return DecodeUtf16(bytes, 1);
}

std::u16string DecodeUtf16BE(std::string_view bytes) {
    return DecodeUtf16(bytes, 0);
}

std::string EncodeUtf16LE(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::u16string_view UpToFirstNul(std::u16string_view text) {
    // Without a NUL, find gives npos and substr takes the whole text.
    return text.substr(0, text.find(u'\0'));
}

// Both from and the result count 16-bit units, not bytes. The pattern is tried only at even byte
// offsets, so it cannot match across the halves of two units.
std::size_t FindInUtf16LE(std::string_view bytes, std::u16string_view pattern, std::size_t from) {
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    // The units before `from` are read too: the text ends at a NUL there as well.
    for (std::size_t i = 0; i < units && unit(i) != u'\0'; ++i) {
        // The length test keeps unit(i + matched) inside the buffer; i is below units, so the
        // subtraction cannot wrap.
        if (i < from || units - i < pattern.size()) {
            continue;
        }
        std::size_t matched = 0;
        while (matched < pattern.size() && unit(i + matched) == pattern[matched]) {
            ++matched;
        }
        if (matched == pattern.size()) {
            return i;
        }
    }
    return std::u16string_view::npos;
}

namespace {

// The lead byte tells the length and each following byte carries six bits: U+20AC becomes E2 82
// AC. Surrogates are not checked here, so the caller must replace them first.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Length of the valid UTF-8 sequence at `at` (shortest form, no surrogates, at most U+10FFFF),
// or 0 when the bytes there are not one.
std::size_t ValidSequenceLength(std::string_view text, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length;
    char32_t minimum;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone does not exclude every bad form: E0 80 80 decodes to 0, below the
    // minimum 0x800, ED A0 80 to the surrogate D800, and F4 90 80 80 to 0x110000.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half gives ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600. The extra step of i then passes over the low half.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            // A surrogate without its partner has no valid UTF-8 form, so U+FFFD takes its place.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t code = 0;
        const std::size_t length = ValidSequenceLength(text, at, code);
        if (length == 0) {
            // A byte that starts no valid sequence becomes the unit of the same value, so a lone
            // E9 gives U+00E9. Only this one byte is consumed, and the next is tried as a new
            // start.
            out.push_back(static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            // The reverse of the joining above: U+1F600 less 0x10000 is 0xF600, whose upper ten
            // bits give D83D and lower ten DE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        at += length;
    }
    return out;
}

bool IsSpace(char16_t unit) {
    if ((unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0) {
        return true;
    }
    // U+200B and U+FEFF are not in the set, so Trim leaves a byte order mark in place.
    return unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

namespace {

template <class View, class IsWhite>
View TrimWith(View text, IsWhite isWhite) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isWhite(text[begin])) {
        ++begin;
    }
    // For text that is all white, begin has already reached end, so this loop does not run and the
    // view is empty.
    while (end > begin && isWhite(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

}  // namespace

std::u16string_view Trim(std::u16string_view text) {
    return TrimWith(text, IsSpace);
}

// Call it until it returns false; rest moves past each line taken. "a\r\nb" gives "a", then "b",
// as trimming removes the carriage return. A blank line returns true with an empty view, and a
// final newline adds no further line.
bool TakeTrimmedLine(std::u16string_view& rest, std::u16string_view& line) {
    if (rest.empty()) {
        return false;
    }
    const std::size_t end = rest.find(u'\n');
    line = Trim(rest.substr(0, end));
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    return true;
}

bool IsAsciiSpace(char byte) {
    // Bytes of multi-byte UTF-8 characters fail both tests whether char is signed or not, so
    // trimming cannot cut into one.
    return (byte >= 0x09 && byte <= 0x0D) || byte == ' ';
}

std::string_view TrimAscii(std::string_view text) {
    return TrimWith(text, IsAsciiSpace);
}

namespace {

char UpperAscii(char c) {
    // Only a to z change, whatever the locale; UTF-8 bytes outside ASCII pass through, so accented
    // letters still differ by case in EqualsIgnoreCase.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal sizes are settled first, which keeps b[i] in range below.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = UpperAscii(c);
    }
    return upper;
}

}  // namespace sorvanta
