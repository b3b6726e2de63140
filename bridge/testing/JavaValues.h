#pragma once
// Reads and writes Java values directly from tests, through raw JNI that leaves the calling
// thread as it found it, so that what a wrapper reports can be held against Java itself.

#include <jni.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace bvx::testing {

// Whether two references (either may be null) stand for the same Java object.
bool sameObject(jobject a, jobject b);

// An instance method "()D" of `object`, and one "(D)V" given `value`.
double callDouble(jobject object, const char* method);
void callSetDouble(jobject object, const char* method, double value);

// The value of a static field of type "I", "B", "S" or String of the named class.
int staticIntField(const char* className, const char* field);
signed char staticByteField(const char* className, const char* field);
short staticShortField(const char* className, const char* field);
std::string staticStringField(const char* className, const char* field);

// Java arguments of a constructor or method call: a jvalue with the one member set.
template <class T, class V>
jvalue javaArgument(T jvalue::*member, V value) {
    jvalue v{};
    v.*member = static_cast<T>(value);
    return v;
}
inline jvalue intValue(int i) { return javaArgument(&jvalue::i, i); }
inline jvalue shortValue(short s) { return javaArgument(&jvalue::s, s); }
inline jvalue byteValue(signed char b) { return javaArgument(&jvalue::b, b); }
inline jvalue longValue(long long j) { return javaArgument(&jvalue::j, j); }
inline jvalue floatValue(float f) { return javaArgument(&jvalue::f, f); }
inline jvalue doubleValue(double d) { return javaArgument(&jvalue::d, d); }
inline jvalue booleanValue(bool b) { return javaArgument(&jvalue::z, b ? JNI_TRUE : JNI_FALSE); }
inline jvalue objectValue(jobject o) { return javaArgument(&jvalue::l, o); }
inline jvalue nullValue() { return objectValue(nullptr); }

// A new global reference, not registered with the reference counter (a wrapper adopts it with
// setObjectFirstTime), to an object made by the constructor of `signature` of the named class.
jobject newJavaObject(const char* className, const char* signature, std::initializer_list<jvalue> arguments);

// New global references to boxed Java values, as stand-in answers of scalar methods.
inline jobject javaInteger(int value) { return newJavaObject("java/lang/Integer", "(I)V", {intValue(value)}); }
inline jobject javaLong(long long value) { return newJavaObject("java/lang/Long", "(J)V", {longValue(value)}); }
inline jobject javaShort(short value) { return newJavaObject("java/lang/Short", "(S)V", {shortValue(value)}); }
inline jobject javaByte(signed char value) { return newJavaObject("java/lang/Byte", "(B)V", {byteValue(value)}); }
inline jobject javaFloat(float value) { return newJavaObject("java/lang/Float", "(F)V", {floatValue(value)}); }
inline jobject javaDouble(double value) { return newJavaObject("java/lang/Double", "(D)V", {doubleValue(value)}); }
inline jobject javaBoolean(bool value) { return newJavaObject("java/lang/Boolean", "(Z)V", {booleanValue(value)}); }
// The same, to what the stand-in recorder makes of the named type (standin.Standin.instance): a
// recording proxy of an interface, or an object made by a class's argument-free constructor.
jobject standinInstance(const char* className);
// Whether `object` is an instance of the named class or interface.
bool isInstanceOf(jobject object, const char* className);
// Whether Java class `cls` is, extends or implements the named class or interface (false for no
// class).
bool isSubclassOf(jclass cls, const char* className);

// New global references to Java arrays: of the named element class holding `elements` (null for a
// null element), of strings, and of booleans, bytes, shorts, ints and doubles.
jobject newJavaArray(const char* elementClass, const std::vector<jobject>& elements);
jobject newJavaStrings(const std::vector<std::string>& values);
jobject newJavaBooleans(const std::vector<bool>& values);
jobject newJavaBytes(const std::vector<signed char>& values);
jobject newJavaShorts(const std::vector<short>& values);
jobject newJavaInts(const std::vector<int>& values);
jobject newJavaDoubles(const std::vector<double>& values);
// The elements of a Java object array, each as a new global reference (null for a null element).
std::vector<jobject> javaArrayElements(jobject array);

}  // namespace bvx::testing
