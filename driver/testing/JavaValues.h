#pragma once
// Reads and writes Java values directly from driver tests, through raw JNI that leaves the calling
// thread as it found it, so that what a wrapper reports can be held against Java itself.

#include <jni.h>

namespace bvx::testing {

// Whether two references (either may be null) stand for the same Java object.
bool sameObject(jobject a, jobject b);

// An instance method "()D" of `object`, and one "(D)V" given `value`.
double callDouble(jobject object, const char* method);
void callSetDouble(jobject object, const char* method, double value);

// The value of a static field of type "I" or "B" of the named class.
int staticIntField(const char* className, const char* field);
signed char staticByteField(const char* className, const char* field);

}  // namespace bvx::testing
