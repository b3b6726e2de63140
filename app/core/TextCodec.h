#pragma once
// Text helpers shared by the file formats. Texts in memory are UTF-8 `std::string`s; the files
// hold UTF-16 little-endian (`char16_t` units, never `wchar_t`) or 8-bit ASCII, and these
// functions convert at that border. Nothing here depends on the process locale.

#include <string>
#include <string_view>

namespace sorvanta {

// The 16-bit units of little-endian bytes; an odd last byte is not a unit and is dropped.
std::u16string DecodeUtf16LE(std::string_view bytes);
// The same for big-endian bytes.
std::u16string DecodeUtf16BE(std::string_view bytes);
// Little-endian bytes of the units, two per unit.
std::string EncodeUtf16LE(std::u16string_view text);

// The text up to (without) its first NUL unit: what a reader that treats the file as a
// terminated string sees.
std::u16string_view UpToFirstNul(std::u16string_view text);

// Where `pattern` (not empty, without NUL) first starts at or after unit `from` in the
// little-endian units of `bytes` up to their first NUL unit:
// UpToFirstNul(DecodeUtf16LE(bytes)).find(pattern, from), without decoding them all (the header
// of a file of millions of 8-bit rows is a few lines).
std::size_t FindInUtf16LE(std::string_view bytes, std::u16string_view pattern, std::size_t from = 0);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; a byte that does not start a valid UTF-8 sequence is taken as the Latin-1
// character of that value, so 8-bit texts of any origin widen without loss of length.
std::u16string Utf8ToUtf16(std::string_view text);

// White space: ASCII TAB, LF, VT, FF, CR and space, NEL, and the Unicode space separators.
bool IsSpace(char16_t unit);
std::u16string_view Trim(std::u16string_view text);
// Takes the text up to the next LF (or the rest) off the front of `rest` into `line`, trimmed;
// false when nothing is left.
bool TakeTrimmedLine(std::u16string_view& rest, std::u16string_view& line);
// ASCII white space only, for 8-bit rows.
bool IsAsciiSpace(char byte);
std::string_view TrimAscii(std::string_view text);

// Comparison and upper case that fold ASCII letters only; other characters compare exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view text);

}  // namespace sorvanta
