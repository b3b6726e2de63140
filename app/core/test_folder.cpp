#include "test_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "TextCodec.h"

namespace sorvanta::testing {

TestFolder::TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sorvanta-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    root = pattern;
}

TestFolder::~TestFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TestFolder::Write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = root / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string TestFolder::Read(const std::filesystem::path& name) const {
    std::ifstream in(root / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
        bytes.push_back(static_cast<char>(unit >> 8));
        bytes.push_back(static_cast<char>(unit & 0xFF));
    }
    return bytes;
}

}  // namespace sorvanta::testing
