// Every flat function of the three DLLs, cdecl and stdcall twin, given a null object: a no-op that
// returns the default. The functions are taken from the DLLs' own export tables, so a function added
// later is covered without a list to keep.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> exportedNames(HMODULE module) {
    auto base = reinterpret_cast<const unsigned char*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto table = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    auto names = reinterpret_cast<const DWORD*>(base + table->AddressOfNames);
    std::vector<std::string> out;
    for (DWORD i = 0; i < table->NumberOfNames; ++i) out.emplace_back(reinterpret_cast<const char*>(base + names[i]));
    return out;
}

// The flat functions that take an object first: C++ names (mangled, "_Z...") and the functions
// that make objects are left out.
bool takesObjectFirst(const std::string& name) {
    return name.rfind("_Z", 0) != 0 && name.find("_Create") == std::string::npos &&
           name.rfind("JNIBridge_", 0) != 0;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Sixteen zero arguments cover the longest flat function; on x64 the caller removes them, so a
// function that takes fewer is not disturbed, and the stdcall twins are the same convention.
using AnyFlat = std::intptr_t (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t,
                                  std::intptr_t);

struct Library {
    const char* dll;
    size_t atLeast;  // flat functions with an object first, cdecl and twins together
};

class NullTolerance : public ::testing::TestWithParam<Library> {};

TEST_P(NullTolerance, EveryFlatFunctionIsANoOpForANullObject) {
    HMODULE module = GetModuleHandleA(GetParam().dll);
    ASSERT_NE(module, nullptr) << GetParam().dll;
    size_t called = 0, twins = 0, lengths = 0;
    for (const std::string& name : exportedNames(module)) {
        if (!takesObjectFirst(name)) continue;
        auto function = reinterpret_cast<AnyFlat>(reinterpret_cast<void*>(GetProcAddress(module, name.c_str())));
        ASSERT_NE(function, nullptr) << name;
        std::intptr_t result = function(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        if (endsWith(name, "Array_getLength") || endsWith(name, "Array_getLength_stdcall")) {
            EXPECT_EQ(static_cast<int>(result), 0) << name;  // an array's int count: the low half
            ++lengths;
        }
        ++called;
        if (name.find("_stdcall") != std::string::npos) ++twins;
    }
    EXPECT_GE(called, GetParam().atLeast);
    EXPECT_GT(twins, called / 3);  // most functions have a twin
    EXPECT_GT(lengths, 0u);
}

// The three DLLs are linked into this program, so they are loaded already.
INSTANTIATE_TEST_SUITE_P(Dlls, NullTolerance,
                         ::testing::Values(Library{"common64.dll", 400}, Library{"Kalvador64.dll", 7500},
                                           Library{"Varq64.dll", 650}),
                         [](const auto& info) { return std::string(info.param.dll).substr(0, 4); });

}  // namespace
