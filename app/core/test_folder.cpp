/*
 * Backs each TestFolder with a real directory under the system's temporary path. The constructor
 * claims it, Write, Read and Names resolve their paths against its root, and the destructor
 * deletes the whole tree. Files are handled as raw bytes, so the UTF-16 helpers at the end can
 * supply exact content for Write.
 */
#include "test_folder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include "TextCodec.h"

namespace sorvanta::testing {

TestFolder::TestFolder() {
    // A name that nobody holds: making the folder fails on a name that exists, so two tests never
    // share one.
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, "sorvanta-test-%016llx", static_cast<unsigned long long>(random()));
        const std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
        // With an error code, create_directory returns false instead of throwing, both for a taken
        // name and for a real failure. Either way the next name is tried, and only after 100
        // attempts does the constructor throw.
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);  // others keep out
            root = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TestFolder::~TestFolder() {
    // The overload with an error code is needed because an exception leaving a destructor would
    // end the test program.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TestFolder::Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = root / name;
    // Opening a stream doesn't create missing folders, so a name such as "a/b.txt" needs its
    // parent made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string TestFolder::Read(const std::filesystem::path& name) const {
    std::ifstream in(root / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> TestFolder::Names(const std::filesystem::path& inside) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root / inside)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string Utf16Bytes(std::string_view utf8) {
    return EncodeUtf16LE(Utf8ToUtf16(utf8));
}

std::string Utf16BytesWithBom(std::string_view utf8) {
    return "\xFF\xFE" + Utf16Bytes(utf8);
}

std::string Utf16BigEndianWithBom(std::string_view utf8) {
    std::string bytes = "\xFE\xFF";
    for (const char16_t unit : Utf8ToUtf16(utf8)) {
        // The high byte goes first: U+20AC becomes 20 AC, and "A" becomes 00 41.
        bytes.push_back(static_cast<char>(unit >> 8));
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

}  // namespace sorvanta::testing
