#pragma once
// Test helpers: a temporary folder removed with its contents, file bytes in the encodings of the
// application's files, and a file status in words in a failed expectation.

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "FileIo.h"

namespace sorvanta {

inline void PrintTo(FileStatus status, std::ostream* out) { *out << '"' << FileStatusText(status) << '"'; }

}  // namespace sorvanta

namespace sorvanta::testing {

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return root / name; }

    // Writes `bytes` to the named file inside the folder (parent folders made) and returns its path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;
    std::string Read(const std::filesystem::path& name) const;
    // The names of the files and folders directly inside it, or inside its folder `inside`.
    std::set<std::string> Names(const std::filesystem::path& inside = {}) const;

private:
    std::filesystem::path root;
};

// UTF-16 little-endian bytes of an ASCII or UTF-8 text, without and with a byte-order mark.
std::string Utf16Bytes(std::string_view utf8);
std::string Utf16BytesWithBom(std::string_view utf8);
// UTF-16 big-endian bytes with a byte-order mark.
std::string Utf16BigEndianWithBom(std::string_view utf8);

}  // namespace sorvanta::testing
