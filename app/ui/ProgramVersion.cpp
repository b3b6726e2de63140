/*
 * Reads a program file's product version from its Windows version resource, and falls back to the
 * built-in version wherever the reading yields nothing, as it does on every other system.
 */
#include "ProgramVersion.h"

#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "DataPaths.h"
#include "ProgramVersionNumbers.h"

namespace sorvanta {

std::optional<ProductVersion> ProductVersionOf(const std::filesystem::path& programFile) {
#ifdef _WIN32
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(programFile.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> block(size);
    if (!::GetFileVersionInfoW(programFile.c_str(), 0, size, block.data())) return std::nullopt;
    // The root of the block holds the fixed file information.
    void* fixed = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\", &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    // The numbers are copied out here because `fixed` points into `block`, which ends with the
    // function. Each half packs two 16-bit numbers, so version 2.5 has 0x00020005 as its upper
    // half.
    return ProductVersion{info->dwProductVersionMS, info->dwProductVersionLS};
#else
    (void)programFile;
    return std::nullopt;
#endif
}

ProductVersion ShownProductVersion(const std::filesystem::path& programFile) {
    return ProductVersionOf(programFile).value_or(kProgramVersion);
}

ProductVersion ProgramProductVersion() { return ShownProductVersion(RunningProgram()); }

}  // namespace sorvanta
