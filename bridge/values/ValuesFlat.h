/* Flat functions of the strings and value arrays: usable from C (C99) and C++.
 *
 * Every object made by a "_Create" function is freed by the same class's "_Destroy" function,
 * which accepts null. A null object pointer makes any other function a no-op that returns 0 or
 * null. Getters hand out the object's own storage, valid until the object changes or is freed. */
#ifndef BVX_VALUES_FLAT_H
#define BVX_VALUES_FLAT_H

#include <stdint.h>

#include "CommonApi.h"

#ifdef __cplusplus
/* Forward declarations are enough because the functions take and return these types only by
   pointer. Code that includes just this header cannot build an object itself and has to go through
   a _Create function. */
class JString;
class AbstractArray;
class DoubleArray;
class IntArray;
class LongArray;
class FloatArray;
class ShortArray;
class CharArray;
class JStringArray;
class ArrayOfObjects;
class ArrayOfArrays;
#else
/* In C the same names become incomplete struct types. A C caller can hold and pass the pointers
   but cannot take the size of an object, copy it by value or reach into it. */
typedef struct JString JString;
typedef struct AbstractArray AbstractArray;
typedef struct DoubleArray DoubleArray;
typedef struct IntArray IntArray;
typedef struct LongArray LongArray;
typedef struct FloatArray FloatArray;
typedef struct ShortArray ShortArray;
typedef struct CharArray CharArray;
typedef struct JStringArray JStringArray;
typedef struct ArrayOfObjects ArrayOfObjects;
typedef struct ArrayOfArrays ArrayOfArrays;
#endif

/* JString */
BVX_COMMON_FLAT JString* JString_Create(void) BVX_NOEXCEPT;
/* A string may be destroyed as soon as it has been handed to a JStringArray, since that array
   holds copies. */
BVX_COMMON_FLAT void JString_Destroy(JString* string) BVX_NOEXCEPT;
/* Replaces the text. An empty text is still a text: afterwards JString_getASCII gives "" and not
   null. */
BVX_COMMON_FLAT void JString_setASCII(JString* string, const char* text) BVX_NOEXCEPT;
/* Null for a new string whose text has not been set, so test the result before passing it to
   functions such as strcmp. */
BVX_COMMON_FLAT char* JString_getASCII(JString* string) BVX_NOEXCEPT;
/* The terminating zero is not counted: "abc" gives 3. */
BVX_COMMON_FLAT int JString_getLength(JString* string) BVX_NOEXCEPT;

/* Value arrays. _Create_1 and _set...Values copy `count` values; _getElementAt gives 0 for an
 * index outside the array; _copy...Values copies at most `maximum` values into `destination`
 * and returns how many it copied. */
BVX_COMMON_FLAT DoubleArray* DoubleArray_Create(void) BVX_NOEXCEPT;
/* The count is in elements, not bytes. The caller's buffer may be changed or freed once the call
   returns, since the array holds its own copy. */
BVX_COMMON_FLAT DoubleArray* DoubleArray_Create_1(const double* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void DoubleArray_Destroy(DoubleArray* array) BVX_NOEXCEPT;
/* Replaces the whole content rather than appending to it. A pointer fetched earlier with
   DoubleArray_getDoubleValues must not be used after this call. */
BVX_COMMON_FLAT void DoubleArray_setDoubleValues(DoubleArray* array, const double* values, int count) BVX_NOEXCEPT;
/* The pointer carries no length, so pair it with DoubleArray_getLength. To keep values beyond the
   next change of the array, use DoubleArray_copyDoubleValues instead. */
BVX_COMMON_FLAT double* DoubleArray_getDoubleValues(DoubleArray* array) BVX_NOEXCEPT;
/* A stored 0.0 and an index out of range look the same to the caller; compare the index with
   DoubleArray_getLength where the difference matters. In an array of 2 elements, indexes 0 and 1
   are valid and 2 already gives 0.0. */
BVX_COMMON_FLAT double DoubleArray_getElementAt(DoubleArray* array, int index) BVX_NOEXCEPT;
/* The destination needs room for the smaller of maximum and the array's length. For 3 elements, a
   maximum of 5 returns 3 and a maximum of 2 returns 2. A null destination or a maximum below 1
   returns 0. */
BVX_COMMON_FLAT int DoubleArray_copyDoubleValues(DoubleArray* array, double* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_FLAT int DoubleArray_getLength(DoubleArray* array) BVX_NOEXCEPT;

BVX_COMMON_FLAT IntArray* IntArray_Create(void) BVX_NOEXCEPT;
BVX_COMMON_FLAT IntArray* IntArray_Create_1(const int* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void IntArray_Destroy(IntArray* array) BVX_NOEXCEPT;
/* The pointer and count describe int elements; as with the other value arrays, the new values take
   the place of the old ones. */
BVX_COMMON_FLAT void IntArray_setIntValues(IntArray* array, const int* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT int* IntArray_getIntValues(IntArray* array) BVX_NOEXCEPT;
BVX_COMMON_FLAT int IntArray_getElementAt(IntArray* array, int index) BVX_NOEXCEPT;
/* Slots of destination beyond the returned count are left as they were, so read only as many as
   the result says. */
BVX_COMMON_FLAT int IntArray_copyIntValues(IntArray* array, int* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_FLAT int IntArray_getLength(IntArray* array) BVX_NOEXCEPT;

BVX_COMMON_FLAT LongArray* LongArray_Create(void) BVX_NOEXCEPT;
/* The elements are int32_t whatever the platform's long is. Where long has 64 bits, a caller's
   long buffer must be converted first and not cast. */
BVX_COMMON_FLAT LongArray* LongArray_Create_1(const int32_t* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void LongArray_Destroy(LongArray* array) BVX_NOEXCEPT;
BVX_COMMON_FLAT void LongArray_setLongValues(LongArray* array, const int32_t* values, int count) BVX_NOEXCEPT;
/* Step through the result as 32-bit values; a long pointer would take two elements at a time where
   long has 64 bits. */
BVX_COMMON_FLAT int32_t* LongArray_getLongValues(LongArray* array) BVX_NOEXCEPT;
BVX_COMMON_FLAT int32_t LongArray_getElementAt(LongArray* array, int index) BVX_NOEXCEPT;
BVX_COMMON_FLAT int LongArray_copyLongValues(LongArray* array, int32_t* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_FLAT int LongArray_getLength(LongArray* array) BVX_NOEXCEPT;

BVX_COMMON_FLAT FloatArray* FloatArray_Create(void) BVX_NOEXCEPT;
BVX_COMMON_FLAT FloatArray* FloatArray_Create_1(const float* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void FloatArray_Destroy(FloatArray* array) BVX_NOEXCEPT;
BVX_COMMON_FLAT void FloatArray_setFloatValues(FloatArray* array, const float* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT float* FloatArray_getFloatValues(FloatArray* array) BVX_NOEXCEPT;
/* Returned as float, without a detour through double, so a stored value such as 0.5f compares
   equal to itself. */
BVX_COMMON_FLAT float FloatArray_getElementAt(FloatArray* array, int index) BVX_NOEXCEPT;
BVX_COMMON_FLAT int FloatArray_copyFloatValues(FloatArray* array, float* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_FLAT int FloatArray_getLength(FloatArray* array) BVX_NOEXCEPT;

BVX_COMMON_FLAT ShortArray* ShortArray_Create(void) BVX_NOEXCEPT;
BVX_COMMON_FLAT ShortArray* ShortArray_Create_1(const short* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void ShortArray_Destroy(ShortArray* array) BVX_NOEXCEPT;
/* A count of 0 empties the array: its length becomes 0 and ShortArray_getShortValues gives null. */
BVX_COMMON_FLAT void ShortArray_setShortValues(ShortArray* array, const short* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT short* ShortArray_getShortValues(ShortArray* array) BVX_NOEXCEPT;
/* A negative index counts as outside the array and gives 0; it does not count back from the end. */
BVX_COMMON_FLAT short ShortArray_getElementAt(ShortArray* array, int index) BVX_NOEXCEPT;
BVX_COMMON_FLAT int ShortArray_copyShortValues(ShortArray* array, short* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_FLAT int ShortArray_getLength(ShortArray* array) BVX_NOEXCEPT;

BVX_COMMON_FLAT CharArray* CharArray_Create(void) BVX_NOEXCEPT;
/* The length comes from count and not from a terminating zero, so strlen is the caller's business
   when the source is a C string. */
BVX_COMMON_FLAT CharArray* CharArray_Create_1(const char* values, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void CharArray_Destroy(CharArray* array) BVX_NOEXCEPT;
BVX_COMMON_FLAT void CharArray_setCharValues(CharArray* array, const char* values, int count) BVX_NOEXCEPT;
/* Use the result together with CharArray_getLength; do not rely on a terminating zero after the
   last element. */
BVX_COMMON_FLAT char* CharArray_getCharValues(CharArray* array) BVX_NOEXCEPT;
/* The value is a plain char, whose signedness is the platform's choice. Convert it to signed char
   or unsigned char before arithmetic that depends on the sign. */
BVX_COMMON_FLAT char CharArray_getElementAt(CharArray* array, int index) BVX_NOEXCEPT;
BVX_COMMON_FLAT int CharArray_copyCharValues(CharArray* array, char* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_FLAT int CharArray_getLength(CharArray* array) BVX_NOEXCEPT;

#if defined(_WIN32)
/* The stdcall twins of the Windows builds, each the same function as its cdecl sibling: JString,
 * DoubleArray and FloatArray have them (the numbered constructor's twin carries "_stdcall" after
 * the number); the other arrays have none. */
BVX_COMMON_TWIN JString* BVX_STDCALL JString_Create_stdcall(void) BVX_NOEXCEPT;
/* An object is the same whichever convention made it, so one from JString_Create may be freed here
   and the other way round. Only function pointers must match the convention they were declared
   with. */
BVX_COMMON_TWIN void BVX_STDCALL JString_Destroy_stdcall(JString* string) BVX_NOEXCEPT;
BVX_COMMON_TWIN void BVX_STDCALL JString_setASCII_stdcall(JString* string, const char* text) BVX_NOEXCEPT;
BVX_COMMON_TWIN char* BVX_STDCALL JString_getASCII_stdcall(JString* string) BVX_NOEXCEPT;
BVX_COMMON_TWIN int BVX_STDCALL JString_getLength_stdcall(JString* string) BVX_NOEXCEPT;

BVX_COMMON_TWIN DoubleArray* BVX_STDCALL DoubleArray_Create_stdcall(void) BVX_NOEXCEPT;
BVX_COMMON_TWIN DoubleArray* BVX_STDCALL DoubleArray_Create_1_stdcall(const double* values, int count) BVX_NOEXCEPT;
BVX_COMMON_TWIN void BVX_STDCALL DoubleArray_Destroy_stdcall(DoubleArray* array) BVX_NOEXCEPT;
BVX_COMMON_TWIN void BVX_STDCALL DoubleArray_setDoubleValues_stdcall(DoubleArray* array, const double* values, int count) BVX_NOEXCEPT;
BVX_COMMON_TWIN double* BVX_STDCALL DoubleArray_getDoubleValues_stdcall(DoubleArray* array) BVX_NOEXCEPT;
BVX_COMMON_TWIN double BVX_STDCALL DoubleArray_getElementAt_stdcall(DoubleArray* array, int index) BVX_NOEXCEPT;
BVX_COMMON_TWIN int BVX_STDCALL DoubleArray_copyDoubleValues_stdcall(DoubleArray* array, double* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_TWIN int BVX_STDCALL DoubleArray_getLength_stdcall(DoubleArray* array) BVX_NOEXCEPT;

BVX_COMMON_TWIN FloatArray* BVX_STDCALL FloatArray_Create_stdcall(void) BVX_NOEXCEPT;
BVX_COMMON_TWIN FloatArray* BVX_STDCALL FloatArray_Create_1_stdcall(const float* values, int count) BVX_NOEXCEPT;
BVX_COMMON_TWIN void BVX_STDCALL FloatArray_Destroy_stdcall(FloatArray* array) BVX_NOEXCEPT;
BVX_COMMON_TWIN void BVX_STDCALL FloatArray_setFloatValues_stdcall(FloatArray* array, const float* values, int count) BVX_NOEXCEPT;
BVX_COMMON_TWIN float* BVX_STDCALL FloatArray_getFloatValues_stdcall(FloatArray* array) BVX_NOEXCEPT;
BVX_COMMON_TWIN float BVX_STDCALL FloatArray_getElementAt_stdcall(FloatArray* array, int index) BVX_NOEXCEPT;
BVX_COMMON_TWIN int BVX_STDCALL FloatArray_copyFloatValues_stdcall(FloatArray* array, float* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_TWIN int BVX_STDCALL FloatArray_getLength_stdcall(FloatArray* array) BVX_NOEXCEPT;
#endif

/* JStringArray: _Create_1 and _setObjects take an array of `count` pointers to strings and keep
 * deep copies of their texts; _getElementAt copies the element's text into `result`. */
BVX_COMMON_FLAT JStringArray* JStringArray_Create(void) BVX_NOEXCEPT;
/* A null entry in strings becomes an element without text and still counts. A null strings pointer
   or a count below 1 gives an empty array; a null return means that creation failed. */
BVX_COMMON_FLAT JStringArray* JStringArray_Create_1(JString** strings, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void JStringArray_Destroy(JStringArray* array) BVX_NOEXCEPT;
/* Replaces all elements under the same rules for null entries, a null strings pointer and a count
   below 1. The strings remain the caller's to destroy. */
BVX_COMMON_FLAT void JStringArray_setObjects(JStringArray* array, JString** strings, int count) BVX_NOEXCEPT;
/* The caller creates and later destroys result; its former text is overwritten. Nothing happens
   when result is null. An index just past the end leaves a string without text. */
BVX_COMMON_FLAT void JStringArray_getElementAt(JStringArray* array, int index, JString* result) BVX_NOEXCEPT;
BVX_COMMON_FLAT int JStringArray_getLength(JStringArray* array) BVX_NOEXCEPT;

/* ArrayOfObjects: an owned copy of a block of `count` pointers. */
BVX_COMMON_FLAT ArrayOfObjects* ArrayOfObjects_Create(void) BVX_NOEXCEPT;
/* Although typed void*, block must point to an array of pointers, and count is the number of
   pointers, not of bytes. */
BVX_COMMON_FLAT ArrayOfObjects* ArrayOfObjects_Create_1(void* block, int count) BVX_NOEXCEPT;
/* Releases the array's own list of pointers; the objects they point to stay with their owner. */
BVX_COMMON_FLAT void ArrayOfObjects_Destroy(ArrayOfObjects* array) BVX_NOEXCEPT;
BVX_COMMON_FLAT void ArrayOfObjects_setObjects(ArrayOfObjects* array, void* block, int count) BVX_NOEXCEPT;
/* Points to the array's own list, not to the block that was passed in. Cast it to void** to read
   the entries. */
BVX_COMMON_FLAT void* ArrayOfObjects_getObjects(ArrayOfObjects* array) BVX_NOEXCEPT;
/* Here destination is also an array of pointers and maximum counts pointers, so it needs room for
   that many void* values. */
BVX_COMMON_FLAT int ArrayOfObjects_copyArrayOfObjectsValues(ArrayOfObjects* array, void* destination, int maximum) BVX_NOEXCEPT;
BVX_COMMON_FLAT int ArrayOfObjects_getLength(ArrayOfObjects* array) BVX_NOEXCEPT;

/* ArrayOfArrays: the caller's pointer to its arrays and their count; frees nothing. */
BVX_COMMON_FLAT ArrayOfArrays* ArrayOfArrays_Create(void) BVX_NOEXCEPT;
/* No copy is made: the arrays must outlive their use through this object, and the caller destroys
   them itself. */
BVX_COMMON_FLAT ArrayOfArrays* ArrayOfArrays_Create_1(AbstractArray* arrays, int count) BVX_NOEXCEPT;
BVX_COMMON_FLAT void ArrayOfArrays_Destroy(ArrayOfArrays* array) BVX_NOEXCEPT;
/* Returns the same pointer that was given to ArrayOfArrays_Create_1. */
BVX_COMMON_FLAT AbstractArray* ArrayOfArrays_getArrays(ArrayOfArrays* array) BVX_NOEXCEPT;
BVX_COMMON_FLAT int ArrayOfArrays_getLength(ArrayOfArrays* array) BVX_NOEXCEPT;

#endif
