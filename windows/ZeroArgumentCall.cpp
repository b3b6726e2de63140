#include "ZeroArgumentCall.h"

namespace bvx::wintest {
namespace {

// The bits of the result register that the result's type fills.
std::uint64_t resultBits(std::uint64_t value, Result result) {
    switch (result) {
        case Result::Integer8: return value & 0xFFu;
        case Result::Integer16: return value & 0xFFFFu;
        case Result::Integer32: return value & 0xFFFFFFFFu;
        case Result::Pointer: return sizeof(void*) == 4 ? value & 0xFFFFFFFFu : value;
        case Result::Integer64: return value;
        default: return 0;
    }
}

}  // namespace

#if defined(_WIN64)

// x64 has one calling convention, in which the caller removes the arguments: sixteen zero
// arguments serve every function, and the result comes back in rax or xmm0.
#define BVX_SIXTEEN(T) T, T, T, T, T, T, T, T, T, T, T, T, T, T, T, T
template <class R>
using Sixteen = R (*)(BVX_SIXTEEN(std::intptr_t));

template <class R>
R callAs(const void* function) {
    return reinterpret_cast<Sixteen<R>>(const_cast<void*>(function))(BVX_SIXTEEN(0));
}

CallOutcome callWithZeros(const void* function, int, Result result) {
    CallOutcome outcome;
    if (result == Result::Double)
        outcome.real = callAs<double>(function);
    else if (result == Result::Float)
        outcome.real = callAs<float>(function);
    else
        outcome.integer = resultBits(static_cast<std::uint64_t>(callAs<std::intptr_t>(function)), result);
    return outcome;
}

#else

// A 32-bit call pushes the arguments itself: `argumentBytes` of zeros, then the call, after which
// the stack pointer tells how many bytes the function took off (a stdcall function takes its
// arguments, a cdecl one leaves them to the caller). The stack is put back whatever the function
// did, and a float or double result, which comes back on the x87 stack, is taken off it.
CallOutcome callWithZeros(const void* function, int argumentBytes, Result result) {
    const bool realResult = result == Result::Float || result == Result::Double;
    const int words = argumentBytes / 4;
    const int popReal = realResult ? 1 : 0;
    std::uint32_t low = 0, high = 0;
    int removed = 0;
    double real = 0;
    asm volatile(
        "movl %%esp, %%edi\n\t"  // the stack before the arguments
        "movl %[words], %%ecx\n"
        "1:\n\t"
        "testl %%ecx, %%ecx\n\t"
        "jz 2f\n\t"
        "pushl $0\n\t"
        "decl %%ecx\n\t"
        "jmp 1b\n"
        "2:\n\t"
        "movl %%esp, %%esi\n\t"  // the stack with the arguments
        "call *%%ebx\n\t"
        "movl %%esp, %%ecx\n\t"
        "subl %%esi, %%ecx\n\t"  // the bytes taken off
        "movl %%edi, %%esp\n\t"
        "cmpl $0, %[popReal]\n\t"
        "je 3f\n\t"
        "fstpl %[real]\n"
        "3:\n\t"
        : "=&a"(low), "=&d"(high), "=&c"(removed), [real] "+m"(real)
        : "b"(function), [words] "m"(words), [popReal] "m"(popReal)
        : "esi", "edi", "memory", "cc");
    CallOutcome outcome;
    outcome.bytesRemoved = removed;
    outcome.real = real;
    outcome.integer = resultBits(static_cast<std::uint64_t>(high) << 32 | low, result);
    return outcome;
}

#endif

}  // namespace bvx::wintest
