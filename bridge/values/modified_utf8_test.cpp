// Native UTF-8 to the VM's modified UTF-8 and back: characters beyond the Basic Multilingual
// Plane, text that is modified UTF-8 already, and bytes that are not UTF-8 at all.

#include <gtest/gtest.h>

#include <string>

#include "ModifiedUtf8.h"

namespace {

using bvx::text::fromModifiedUtf8;
using bvx::text::toModifiedUtf8;

const char* const kGrinning = "\xF0\x9F\x98\x80";                      // U+1F600 in UTF-8
// U+1F600 minus 0x10000 is 0xF600. Its upper ten bits, 0x3D, give the high surrogate D83D and its
// lower ten, 0x200, give the low surrogate DE00. Each is then written as a three-byte sequence: ED
// A0 BD and ED B8 80.
const char* const kGrinningPair = "\xED\xA0\xBD\xED\xB8\x80";          // its surrogates, modified
// The surrogates are DBFF and DFFF, the last of each range, so this pair marks the upper limit of
// the conversion.
const char* const kHighestPair = "\xED\xAF\xBF\xED\xBF\xBF";           // U+10FFFF, modified

// The converter may return a pointer into storage, which dies with this function, so the result is
// returned as a std::string of its own. The input passes through c_str() and ends at its first
// zero byte.
std::string toJava(const std::string& utf8) {
    std::string storage;
    return toModifiedUtf8(utf8.c_str(), storage);
}

std::string fromJava(const std::string& modified) {
    std::string storage;
    return fromModifiedUtf8(modified.c_str(), storage);
}

// Some literals are split, as in "a\x80" "b", because a hex escape takes in every hex digit that
// follows and b is one.
TEST(ModifiedUtf8, IntoJava) {
    struct {
        const char* what;
        std::string utf8, modified;
    } table[] = {
        {"ASCII", "plain text", "plain text"},
        {"two- and three-byte characters", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"a four-byte character becomes its surrogate pair", std::string("emoji ") + kGrinning,
         std::string("emoji ") + kGrinningPair},
        {"the highest character", "\xF4\x8F\xBF\xBF", kHighestPair},
        {"two in a row, then text", std::string(kGrinning) + kGrinning + "!",
         std::string(kGrinningPair) + kGrinningPair + "!"},
        {"modified UTF-8 already passes unchanged", std::string(kGrinningPair) + "\xC0\x80",
         std::string(kGrinningPair) + "\xC0\x80"},
        {"a Latin-1 byte is its character", "caf\xE9", "caf\xC3\xA9"},
        {"a cut sequence: each byte its Latin-1 character", "\xF0\x9F" "x", "\xC3\xB0\xC2\x9F" "x"},
        {"a cut sequence at the end", "x\xE2\x82", "x\xC3\xA2\xC2\x82"},
        {"an overlong form is not UTF-8", "\xC1\x81", "\xC3\x81\xC2\x81"},
        {"beyond U+10FFFF is not UTF-8", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"a stray continuation byte", "a\x80" "b", "a\xC2\x80" "b"},
    };
    // Bytes that form no valid UTF-8 sequence are converted one at a time: E9 becomes C3 A9, and
    // the cut sequence F0 9F becomes C3 B0 C2 9F.
    for (const auto& row : table) EXPECT_EQ(toJava(row.utf8), row.modified) << row.what;
}

TEST(ModifiedUtf8, OutOfJava) {
    struct {
        const char* what;
        std::string modified, utf8;
    } table[] = {
        {"ASCII", "plain", "plain"},
        {"a surrogate pair becomes one four-byte character", std::string("emoji ") + kGrinningPair,
         std::string("emoji ") + kGrinning},
        {"the highest character", kHighestPair, "\xF4\x8F\xBF\xBF"},
        {"a lone high surrogate stays", "\xED\xA0\xBD" "x", "\xED\xA0\xBD" "x"},
        {"a lone low surrogate stays", "\xED\xB8\x80", "\xED\xB8\x80"},
        {"a Java NUL stays two bytes", "a\xC0\x80" "b", "a\xC0\x80" "b"},
        {"other three-byte characters with ED stay", "\xED\x9F\xBF", "\xED\x9F\xBF"},
    };
    // Only a high surrogate followed by a low one is joined; lone halves and C0 80 must come back
    // byte for byte.
    for (const auto& row : table) EXPECT_EQ(fromJava(row.modified), row.utf8) << row.what;
}

TEST(ModifiedUtf8, WellFormedTextRoundTripsAndPlainTextIsNotCopied) {
    for (std::string text : {std::string("emoji ") + kGrinning, std::string("\xF4\x8F\xBF\xBF a \xC3\xA9")})
        EXPECT_EQ(fromJava(toJava(text)), text);
    std::string storage;
    const char* ascii = "no change";
    // Both sides are const char*, so this compares addresses and not text: the input pointer
    // itself has to come back.
    EXPECT_EQ(toModifiedUtf8(ascii, storage), ascii);
    EXPECT_EQ(fromModifiedUtf8(ascii, storage), ascii);
    EXPECT_EQ(toModifiedUtf8(nullptr, storage), nullptr);
    EXPECT_EQ(fromModifiedUtf8(nullptr, storage), nullptr);
}

}  // namespace
