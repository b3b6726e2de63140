#pragma once
// Test helpers: a temporary folder removed with its contents, and file bytes in the encodings
// of the application's files.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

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
    // The names of the files and folders directly inside it.
    std::set<std::string> Names() const;

private:
    std::filesystem::path root;
};

// UTF-16 little-endian bytes of an ASCII or UTF-8 text, without and with a byte-order mark.
std::string Utf16Bytes(std::string_view utf8);
std::string Utf16BytesWithBom(std::string_view utf8);
// UTF-16 big-endian bytes with a byte-order mark.
std::string Utf16BigEndianWithBom(std::string_view utf8);

}  // namespace sorvanta::testing
