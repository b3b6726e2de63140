#pragma once
// Calls a flat function of the DLLs with every argument zero, whatever its arguments are, and
// tells what it answered and, in a 32-bit process, how many bytes of arguments it took off the
// stack (a cdecl function none, a stdcall one all of them).

#include <cstdint>

namespace bvx::wintest {

// What a flat function's result is, as far as its default goes.
enum class Result { Void, Pointer, Integer8, Integer16, Integer32, Integer64, Float, Double };

// A flat function as its header declares it: name, result, the bytes of its arguments in a 32-bit
// call, whether it is a stdcall twin, and whether it is a constructor that copies an object of its
// own class (which has nothing to copy when given null).
struct FlatSignature {
    const char* name;
    Result result;
    int argumentBytes;
    bool twin;
    bool copies;
};

struct CallOutcome {
    std::uint64_t integer = 0;  // the integer or pointer result, its unused high bits cleared
    double real = 0;            // a float or double result
    int bytesRemoved = 0;       // 32-bit: the argument bytes that the function took off the stack
};

// The most argument bytes a flat function takes: sixteen 32-bit words.
constexpr int kMostArgumentBytes = 64;

// `argumentBytes` of zeros are passed (on x64, sixteen zero arguments, which the caller removes).
CallOutcome callWithZeros(const void* function, int argumentBytes, Result result);

}  // namespace bvx::wintest
