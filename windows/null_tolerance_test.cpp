// Every flat function of the three DLLs, cdecl and stdcall twin, called with every argument zero:
// given a null object, a no-op that answers its result's default; a constructor makes an object
// of what it is given (a copy of nothing is none). The functions come from a table written from the
// DLLs' headers at build time, so a function added later is covered without a list to keep; each is
// found under the name that the DLL of this bitness exports, and in a 32-bit process each must take
// exactly its own arguments off the stack if it is a twin, and none if it is cdecl.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "ZeroArgumentCall.h"

namespace {

using bvx::wintest::callWithZeros;
using bvx::wintest::CallOutcome;
using bvx::wintest::FlatSignature;
using bvx::wintest::Result;

const FlatSignature kCommon[] = {
#include "common_signatures.inc"
};
const FlatSignature kKalvador[] = {
#include "Kalvador_signatures.inc"
};
const FlatSignature kVarq[] = {
#include "Varq_signatures.inc"
};

struct Library {
    const char* dll;
    const FlatSignature* functions;
    size_t count;
    size_t atLeast;  // a table shorter than this was not read from the headers whole
};

// The test's parameter by the DLL's name, not its bytes.
void PrintTo(const Library& library, std::ostream* out) { *out << library.dll; }

bool startsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

// "_Name@N" in a 32-bit DLL, the plain name otherwise.
std::string exportedName(const FlatSignature& f) {
    if (sizeof(void*) == 8 || !f.twin) return f.name;
    return "_" + std::string(f.name) + "@" + std::to_string(f.argumentBytes);
}

// What a null object answers where that is not 0: it holds no Java object.
const std::map<std::string, std::uint64_t> kNonZeroDefaults = {{"BaseJavaClass_isWrappedObjectNull", 1}};

// The constructors: "Class_Create", "Class_Create_1", and their twins.
bool isConstructor(const std::string& name) { return name.find("_Create") != std::string::npos; }

// "Spectrum_Create_stdcall_1" -> "Spectrum_Destroy"
std::string destructorOf(const std::string& constructor) {
    return constructor.substr(0, constructor.find("_Create")) + "_Destroy";
}

// "Spectrum_Create_stdcall_1" -> "Spectrum_Create_1"; "DoubleArray_Create_1_stdcall" -> "DoubleArray_Create_1"
std::string cdeclOf(std::string twin) {
    const std::string word = "_stdcall";
    return twin.erase(twin.find(word), word.size());
}

class NullTolerance : public ::testing::TestWithParam<Library> {
protected:
    void* find(const std::string& name) {
        return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(GetParam().dll), name.c_str()));
    }
};

TEST_P(NullTolerance, EveryFlatFunctionAnswersItsDefaultForANullObject) {
    const Library& library = GetParam();
    ASSERT_NE(GetModuleHandleA(library.dll), nullptr);
    EXPECT_GE(library.count, library.atLeast);
    size_t twins = 0, made = 0;
    for (size_t i = 0; i < library.count; ++i) {
        const FlatSignature& f = library.functions[i];
        const std::string name = f.name;
        // The bridge's stdcall-only functions start, stop and refuse the bridge: bridge_no_vm_test.
        if (startsWith(name, "JNIBridge_")) continue;
        SCOPED_TRACE(exportedName(f));
        void* function = find(exportedName(f));
        ASSERT_NE(function, nullptr) << "not exported";
        ASSERT_LE(f.argumentBytes, bvx::wintest::kMostArgumentBytes);
        CallOutcome outcome = callWithZeros(function, f.argumentBytes, f.result);
        if (sizeof(void*) == 4) {
            EXPECT_EQ(outcome.bytesRemoved, f.twin ? f.argumentBytes : 0) << "bytes taken off";
        }
        if (f.twin) ++twins;

        if (isConstructor(name)) {
            ASSERT_EQ(f.result, Result::Pointer);
            if (f.copies) {
                EXPECT_EQ(outcome.integer, 0u) << "a copy of nothing";
                continue;
            }
            EXPECT_NE(outcome.integer, 0u) << "no object made";
            auto destroy = reinterpret_cast<void (*)(void*)>(find(destructorOf(name)));
            ASSERT_NE(destroy, nullptr) << destructorOf(name);
            destroy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(outcome.integer)));
            ++made;
        } else {
            auto nonZero = kNonZeroDefaults.find(name);
            EXPECT_EQ(outcome.integer, nonZero == kNonZeroDefaults.end() ? 0u : nonZero->second) << "result";
            EXPECT_EQ(outcome.real, 0.0) << "result";
        }
    }
    EXPECT_GT(twins, library.count / 3);  // most functions have a twin
    EXPECT_GT(made, 0u);
}

// A constructor without arguments and its twin are one function (nothing to take off the stack).
TEST_P(NullTolerance, AConstructorWithoutArgumentsIsItsOwnTwin) {
    const Library& library = GetParam();
    size_t pairs = 0;
    for (size_t i = 0; i < library.count; ++i) {
        const FlatSignature& f = library.functions[i];
        if (!f.twin || !isConstructor(f.name) || f.argumentBytes != 0) continue;
        SCOPED_TRACE(f.name);
        void* twin = find(exportedName(f));
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin, find(cdeclOf(f.name)));
        ++pairs;
    }
    EXPECT_GT(pairs, 10u);
}

// The three DLLs are linked into this program, so they are loaded already.
#define BVX_TABLE(table) table, sizeof table / sizeof table[0]
INSTANTIATE_TEST_SUITE_P(Dlls, NullTolerance,
                         ::testing::Values(Library{BVX_COMMON_DLL, BVX_TABLE(kCommon), 500},
                                           Library{BVX_KALVADOR_DLL, BVX_TABLE(kKalvador), 9000},
                                           Library{BVX_VARQ_DLL, BVX_TABLE(kVarq), 850}),
                         [](const auto& info) { return std::string(info.param.dll).substr(0, 4); });

}  // namespace
