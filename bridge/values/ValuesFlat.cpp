// Flat functions of the strings and value arrays.

#include "ValuesFlat.h"

#include <algorithm>
#include <memory>

#include "FlatSupport.h"
#include "JStringArray.h"
#include "PointerArrays.h"
#include "ValueArrays.h"

using namespace bvx;

namespace {

// Copies at most `maximum` of `count` elements; a maximum below 1 copies nothing.
template <class T>
int copyOut(const T* values, int count, T* destination, int maximum) {
    // These checks run before std::min and std::copy, so a negative maximum never forms an end
    // pointer that lies before values. With count 3 and maximum 5, n is 3 and the last two slots
    // of destination keep what they held; with maximum 2, only the first two values are copied.
    if (!destination || maximum < 1 || !values) return 0;
    int n = std::min(maximum, count);
    std::copy(values, values + n, destination);
    return n;
}

// Reads one element, or gives a zero T for an index outside 0 to count - 1. The values pointer
// itself is not tested, so a caller with a null pointer must pass count 0: then no index passes
// the range test and the pointer is not read.
template <class T>
T elementAt(const T* values, int count, int index) {
    return index >= 0 && index < count ? values[index] : T{};
}

// Copies of the strings behind an array of pointers; a null pointer stands for a string without text.
std::unique_ptr<JString[]> copyStrings(JString** strings, int count) {
    // A null result stands for "no strings", not for a failure. Callers must therefore pass on a
    // count of 0 with it, which is what their "block ? count : 0" does.
    if (!strings || count < 1) return nullptr;
    // The array form of new default-constructs every element, so an entry whose source pointer is
    // null simply keeps that state. The unique_ptr frees the whole block if one of the assignments
    // below throws.
    std::unique_ptr<JString[]> block(new JString[count]);
    for (int i = 0; i < count; ++i)
        if (strings[i]) block[i] = *strings[i];
    // Ownership moves to the caller, which lends the block to a JStringArray for one call and then
    // lets it go.
    return block;
}

}  // namespace

// ---- JString -----------------------------------------------------------------------------------

JString* JString_Create() noexcept { return flat::create<JString>(); }
void JString_Destroy(JString* s) noexcept { flat::destroy(s); }
// The lambda captures text by reference, which holds because it is used up before this function
// returns.
void JString_setASCII(JString* s, const char* text) noexcept {
    flat::run(s, [&](JString& o) { o.setASCII(text); });
}
// The pointer belongs to the string object, so the caller must not free it and must fetch it again
// after a later setASCII.
char* JString_getASCII(JString* s) noexcept { return s ? s->getASCII() : nullptr; }
int JString_getLength(JString* s) noexcept { return s ? s->getLength() : 0; }

// ---- value arrays ------------------------------------------------------------------------------

#define BVX_VALUE_ARRAY_FLAT(Class, Word, T)                                                 \
    Class* Class##_Create() noexcept { return flat::create<Class>(); }                      \
    Class* Class##_Create_1(const T* values, int count) noexcept {                          \
        return flat::create<Class>(values, count);                                           \
    }                                                                                        \
    void Class##_Destroy(Class* a) noexcept { flat::destroy(a); }                            \
    void Class##_set##Word##Values(Class* a, const T* values, int count) noexcept {         \
        flat::run(a, [&](Class& o) { o.setValues(values, count); });                        \
    }                                                                                        \
    T* Class##_get##Word##Values(Class* a) noexcept {                                        \
        return a ? a->get##Word##Values() : nullptr;                                         \
    }                                                                                        \
    T Class##_getElementAt(Class* a, int index) noexcept {                                   \
        return a ? elementAt(a->get##Word##Values(), a->getLength(), index) : T{};          \
    }                                                                                        \
    int Class##_copy##Word##Values(Class* a, T* destination, int maximum) noexcept {        \
        return a ? copyOut<T>(a->get##Word##Values(), a->getLength(), destination, maximum) \
                 : 0;                                                                        \
    }                                                                                        \
    int Class##_getLength(Class* a) noexcept { return a ? a->getLength() : 0; }

// Each line pastes its arguments into a full set of functions: DoubleArray with Double yields
// DoubleArray_setDoubleValues, which works through setValues, and DoubleArray_getDoubleValues,
// which calls getDoubleValues. The third argument must match the element type declared in the
// header. LongArray uses int32_t, so its elements stay 32 bits wide on platforms whose long has
// 64.
BVX_VALUE_ARRAY_FLAT(DoubleArray, Double, double)
BVX_VALUE_ARRAY_FLAT(IntArray, Int, int)
BVX_VALUE_ARRAY_FLAT(LongArray, Long, int32_t)
BVX_VALUE_ARRAY_FLAT(FloatArray, Float, float)
BVX_VALUE_ARRAY_FLAT(ShortArray, Short, short)
BVX_VALUE_ARRAY_FLAT(CharArray, Char, char)

#undef BVX_VALUE_ARRAY_FLAT

// ---- stdcall twins (Windows): the same functions in the other convention -----------------------
// A constructor without arguments is the same function in both conventions, so its twin is its
// cdecl sibling under a second name.

#if defined(_WIN32)
JString* BVX_STDCALL JString_Create_stdcall() noexcept __attribute__((alias("JString_Create")));
// A function with parameters cannot be an alias here: in 32-bit stdcall the called function
// removes the arguments from the stack, in cdecl the caller does. Each such twin is therefore a
// real function that forwards to its sibling.
void BVX_STDCALL JString_Destroy_stdcall(JString* s) noexcept { JString_Destroy(s); }
void BVX_STDCALL JString_setASCII_stdcall(JString* s, const char* text) noexcept {
    JString_setASCII(s, text);
}
char* BVX_STDCALL JString_getASCII_stdcall(JString* s) noexcept { return JString_getASCII(s); }
int BVX_STDCALL JString_getLength_stdcall(JString* s) noexcept { return JString_getLength(s); }

// The alias attribute takes the target's name as a string, so #Class "_Create" joins to
// "DoubleArray_Create" for DoubleArray. An alias needs its target defined in the same translation
// unit, so these twins have to stay beside the cdecl functions.
#define BVX_VALUE_ARRAY_TWINS(Class, Word, T)                                                            \
    Class* BVX_STDCALL Class##_Create_stdcall() noexcept __attribute__((alias(#Class "_Create")));       \
    Class* BVX_STDCALL Class##_Create_1_stdcall(const T* values, int count) noexcept {                   \
        return Class##_Create_1(values, count);                                                          \
    }                                                                                                    \
    void BVX_STDCALL Class##_Destroy_stdcall(Class* a) noexcept { Class##_Destroy(a); }                  \
    void BVX_STDCALL Class##_set##Word##Values_stdcall(Class* a, const T* values, int count) noexcept {  \
        Class##_set##Word##Values(a, values, count);                                                     \
    }                                                                                                    \
    T* BVX_STDCALL Class##_get##Word##Values_stdcall(Class* a) noexcept {                                \
        return Class##_get##Word##Values(a);                                                             \
    }                                                                                                    \
    T BVX_STDCALL Class##_getElementAt_stdcall(Class* a, int index) noexcept {                           \
        return Class##_getElementAt(a, index);                                                           \
    }                                                                                                    \
    int BVX_STDCALL Class##_copy##Word##Values_stdcall(Class* a, T* destination, int maximum) noexcept { \
        return Class##_copy##Word##Values(a, destination, maximum);                                      \
    }                                                                                                    \
    int BVX_STDCALL Class##_getLength_stdcall(Class* a) noexcept { return Class##_getLength(a); }

// The element type given here must equal the one in the cdecl list above, because the twins pass
// their pointers straight to those functions.
BVX_VALUE_ARRAY_TWINS(DoubleArray, Double, double)
BVX_VALUE_ARRAY_TWINS(FloatArray, Float, float)

#undef BVX_VALUE_ARRAY_TWINS
#endif

// ---- JStringArray ------------------------------------------------------------------------------

JStringArray* JStringArray_Create() noexcept { return flat::create<JStringArray>(); }
JStringArray* JStringArray_Create_1(JString** strings, int count) noexcept {
    // The strings are copied before the array is constructed, so both steps sit in one try block.
    // An exception that left this noexcept function would end the program.
    try {
        auto block = copyStrings(strings, count);
        // The block is only lent: it is freed when this function returns, so the new array has to
        // make its own copies. A null strings pointer with count 3 arrives here as a null block
        // and count 0 and gives an empty array.
        return new JStringArray(block.get(), block ? count : 0);
    } catch (...) {
        // Null tells the caller that copying or construction threw; empty input does not lead
        // here.
        return nullptr;
    }
}
void JStringArray_Destroy(JStringArray* a) noexcept { flat::destroy(a); }
void JStringArray_setObjects(JStringArray* a, JString** strings, int count) noexcept {
    // The copy is complete before setObjects touches the array, so an exception from copyStrings
    // leaves the old elements in place.
    flat::run(a, [&](JStringArray& o) {
        auto block = copyStrings(strings, count);
        o.setObjects(block.get(), block ? count : 0);
    });
}
void JStringArray_getElementAt(JStringArray* a, int index, JString* result) noexcept {
    // The result pointer is tested here because flat::run is given only the array. The index goes
    // unchecked to the array's own getElementAt, not through the elementAt template above.
    if (result) flat::run(a, [&](JStringArray& o) { *result = o.getElementAt(index); });
}
int JStringArray_getLength(JStringArray* a) noexcept { return a ? a->getLength() : 0; }

// ---- ArrayOfObjects ----------------------------------------------------------------------------

ArrayOfObjects* ArrayOfObjects_Create() noexcept { return flat::create<ArrayOfObjects>(); }
ArrayOfObjects* ArrayOfObjects_Create_1(void* block, int count) noexcept {
    return flat::create<ArrayOfObjects>(block, count);
}
void ArrayOfObjects_Destroy(ArrayOfObjects* a) noexcept { flat::destroy(a); }
void ArrayOfObjects_setObjects(ArrayOfObjects* a, void* block, int count) noexcept {
    flat::run(a, [&](ArrayOfObjects& o) { o.setObjects(block, count); });
}
void* ArrayOfObjects_getObjects(ArrayOfObjects* a) noexcept { return a ? a->getObjects() : nullptr; }
int ArrayOfObjects_copyArrayOfObjectsValues(ArrayOfObjects* a, void* destination, int maximum) noexcept {
    // The casts to void** make copyOut count and copy whole pointers. The objects they point to
    // are not copied, so the pointers in destination refer to the same objects as those in the
    // array.
    return a ? copyOut(static_cast<void**>(a->getObjects()), a->getLength(),
                       static_cast<void**>(destination), maximum)
             : 0;
}
int ArrayOfObjects_getLength(ArrayOfObjects* a) noexcept { return a ? a->getLength() : 0; }

// ---- ArrayOfArrays -----------------------------------------------------------------------------

ArrayOfArrays* ArrayOfArrays_Create() noexcept { return flat::create<ArrayOfArrays>(); }
// The arrays pointer is passed on as it is, so the caller keeps ownership and must keep the arrays
// alive while they are reached through this object.
ArrayOfArrays* ArrayOfArrays_Create_1(AbstractArray* arrays, int count) noexcept {
    return flat::create<ArrayOfArrays>(arrays, count);
}
void ArrayOfArrays_Destroy(ArrayOfArrays* a) noexcept { flat::destroy(a); }
AbstractArray* ArrayOfArrays_getArrays(ArrayOfArrays* a) noexcept { return a ? a->getArrays() : nullptr; }
int ArrayOfArrays_getLength(ArrayOfArrays* a) noexcept { return a ? a->getLength() : 0; }
