/*
 * Forwards JNI calls to the JVM, adding optional tracing, exception reporting and reference
 * handling around them. A typical call writes a trace line, runs the JNI function on the caller's
 * env, lets CheckExceptions print and clear what Java threw, then traces and returns the result.
 * Results that pass through toGlobal come back as global references, which the caller must delete
 * with DeleteGlobalRef. Attaching, detaching and locking are handed to the bridge, and the lock is
 * held only around exception reporting and the making of global references, not while Java code
 * runs. Macros generate the families of methods that differ only in type.
 */
#include "EnvWrapper.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "JNIBridge.h"

namespace {

// Stands in for a null string in trace lines, because passing null for %s to the printf family is
// undefined.
const char* text(const char* s) { return s ? s : "(null)"; }

}  // namespace

// A null bridge is accepted: attaching then yields a null env, and detaching, locking and
// unlocking do nothing. Methods that take an env still work, but without mutual exclusion.
EnvWrapper::EnvWrapper(JNIBridge* bridge) : bridge(bridge) {}

EnvWrapper::~EnvWrapper() = default;

// Writes to standard output when verbose is set. The arguments are passed on unchecked, so they
// must match the format exactly; that is why callers cast pointers to void* and small JNI types to
// int. The arguments are evaluated even when tracing is off.
void EnvWrapper::trace(const char* format, ...) const {
    // Leaving before va_start means there is no list to end on this path.
    if (!verbose) return;
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
}

// ---- threads, lock, checks ---------------------------------------------------------------------

JNIEnv* EnvWrapper::AttachCurrentThread() { return bridge ? bridge->attachCurrentThread() : nullptr; }

void EnvWrapper::DetachCurrentThread() {
    if (bridge) bridge->detachCurrentThread();
}

// Returns the env the bridge supplies for this thread, or null when there is no bridge or it has
// none to give, so callers must test the result. An exception already pending on that env is
// reported here, before the caller's first JNI call could run into it.
JNIEnv* EnvWrapper::attachJVM() {
    trace("++Attaching to JVM++\n");
    JNIEnv* env = bridge ? bridge->getLocalEnv() : nullptr;
    if (env) CheckExceptions(env);
    return env;
}

void EnvWrapper::detachJVM() {
    trace("--Detaching from JVM--\n");
    if (!bridge) return;
    bridge->detachCurrentThread();
    if (JNIEnv* env = bridge->getJavaEnv()) CheckExceptions(env);
}

// The name says who is asking. The Windows bridge prints it when a wait times out, and the Linux
// bridge ignores it. On Windows this can return without the lock after 1000 ms, so a return does
// not prove exclusive access.
void EnvWrapper::mutex_lock(const char* name) {
    if (bridge) bridge->mutex_lock(name);
}

// Must follow a mutex_lock on the same thread. On Linux the mutex is unlocked unconditionally; on
// Windows the call does nothing if this thread's wait had timed out.
void EnvWrapper::mutex_unlock() {
    if (bridge) bridge->mutex_unlock();
}

// Prints and clears a pending Java exception. The caller of the wrapper is not told, so a failed
// call shows only as its null or zero result. With checkExceptions off the exception stays
// pending, and JNI permits only a few functions until it is cleared. Do not call this while
// holding the lock: on Windows the inner wait would last the full 1000 ms, and the inner unlock
// would then release the outer hold.
void EnvWrapper::CheckExceptions(JNIEnv* env) {
    if (!env || !checkExceptions) return;
    mutex_lock("EnvWrapper::CheckExceptions");
    // ExceptionOccurred creates a local reference to the throwable, which is why it is deleted
    // below; on a thread that stays attached it would otherwise remain.
    if (jthrowable pending = env->ExceptionOccurred()) {
        // Describing has to come before clearing, since it prints the pending exception and would
        // find nothing afterwards.
        env->ExceptionDescribe();
        env->ExceptionClear();
        env->DeleteLocalRef(pending);
    }
    mutex_unlock();
}

// Null gives null without a JNI call. Otherwise the caller owns the new global reference, while
// the reference passed in stays valid and remains the caller's to release. No exception check is
// made here; toGlobal makes its own once the lock has been released.
jobject EnvWrapper::NewGlobalRef(JNIEnv* env, jobject object) {
    mutex_lock("EnvWrapper::NewGlobalRef");
    jobject global = object ? env->NewGlobalRef(object) : nullptr;
    mutex_unlock();
    return global;
}

// Enters the Java monitor of the object, the one that synchronized uses, which is unrelated to
// mutex_lock. Each successful enter, for which JNI returns 0, needs a monitorExit on the same
// thread. Neither call traces or checks exceptions.
jint EnvWrapper::monitorEnter(JNIEnv* env, jobject object) { return env->MonitorEnter(object); }
jint EnvWrapper::monitorExit(JNIEnv* env, jobject object) { return env->MonitorExit(object); }

// Every call that yields a Java object: a global reference of the result, made under the lock.
// The local reference is dropped at once, so threads that stay attached do not pile them up.
jobject EnvWrapper::toGlobal(JNIEnv* env, jobject local, bool check, const char* resultFormat) {
    env->ExceptionCheck();  // acknowledges the call for the JNI checker; changes nothing
    // Any exception from the call is cleared first, because NewGlobalRef is not among the
    // functions JNI allows while one is pending. When the call threw, local is normally null and
    // the result is null too.
    if (check) CheckExceptions(env);
    jobject global = NewGlobalRef(env, local);
    // A second check catches anything raised while the global reference was being made.
    if (check) CheckExceptions(env);
    // The format must take exactly two pointers, the local reference first and the global one
    // second.
    trace(resultFormat, static_cast<void*>(local), static_cast<void*>(global));
    // From here on only the global reference keeps the object reachable on the caller's behalf.
    // DeleteLocalRef is permitted with an exception pending, so this also works when check is
    // false.
    if (local) env->DeleteLocalRef(local);
    return global;
}

namespace {
// Used by toGlobal as a trace format, so the two %p must stay in this order: local, then global.
constexpr const char* kObjectResult = "Result is %p, global is %p\n";
}

// ---- calls -------------------------------------------------------------------------------------

#define BVX_TRACE_RESULT_INT(r) trace("Result is %d\n", static_cast<int>(r))
// Prints only the low 32 bits, so the output is the same where long has 32 bits and where it has
// 64. A result of 4294967301 (2^32 + 5) is traced as 5, yet the method still returns the full
// jlong.
#define BVX_TRACE_RESULT_LONG(r) trace("Result is %ld\n", static_cast<long>(static_cast<int32_t>(r)))
#define BVX_TRACE_RESULT_REAL(r) trace("Result is %f\n", static_cast<double>(r))

// A call with a plain result: trace, call with the arguments as one list, check, trace, return.
#define BVX_PLAIN_CALL(Name, JniName, Result, Target, targetWord, TRACE_RESULT)                   \
    Result EnvWrapper::Name(JNIEnv* env, Target target, jmethodID method, ...) {                  \
        trace(#Name "(" targetWord ": %p, mid: %p)\n", static_cast<void*>(target),                 \
              static_cast<void*>(method));                                                         \
        va_list args;                                                                              \
        va_start(args, method);                                                                    \
        Result result = env->JniName(target, method, args);                                        \
        va_end(args);                                                                              \
        env->ExceptionCheck();                                                                     \
        CheckExceptions(env);                                                                      \
        TRACE_RESULT(result);                                                                      \
        return result;                                                                             \
    }

// The same sequence for methods without a result. The caller has no value to judge by, so a Java
// exception is visible only in what CheckExceptions prints.
#define BVX_VOID_CALL(Name, JniName, Target, targetWord)                                           \
    void EnvWrapper::Name(JNIEnv* env, Target target, jmethodID method, ...) {                    \
        trace(#Name "(" targetWord ": %p, mid: %p)\n", static_cast<void*>(target),                 \
              static_cast<void*>(method));                                                         \
        va_list args;                                                                              \
        va_start(args, method);                                                                    \
        env->JniName(target, method, args);                                                        \
        va_end(args);                                                                              \
        env->ExceptionCheck();                                                                     \
        CheckExceptions(env);                                                                      \
    }

// The argument list is ended before toGlobal runs, which then does the exception checks, the
// tracing of the result and the swap of the local reference for a global one. The caller must
// delete what it receives, even if it only wanted the call's side effect.
#define BVX_OBJECT_CALL(Name, JniName, Target, targetWord)                                         \
    jobject EnvWrapper::Name(JNIEnv* env, Target target, jmethodID method, ...) {                 \
        trace(#Name "(" targetWord ": %p, mid: %p)\n", static_cast<void*>(target),                 \
              static_cast<void*>(method));                                                         \
        va_list args;                                                                              \
        va_start(args, method);                                                                    \
        jobject local = env->JniName(target, method, args);                                        \
        va_end(args);                                                                              \
        return toGlobal(env, local, true, kObjectResult);                                          \
    }

// Each line below expands to one method definition. The variable arguments are read by the V
// functions according to the Java signature, not the C++ types, so they must match it: a method
// with signature (J)V needs a jlong, and a plain 5 would pass an int where 64 bits are read. A
// jfloat may be passed directly, as C++ promotes it to the double that JNI expects in a list.
BVX_OBJECT_CALL(CallObjectMethod, CallObjectMethodV, jobject, "object")
BVX_PLAIN_CALL(CallBooleanMethod, CallBooleanMethodV, jboolean, jobject, "object", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallByteMethod, CallByteMethodV, jbyte, jobject, "object", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallShortMethod, CallShortMethodV, jshort, jobject, "object", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallIntMethod, CallIntMethodV, jint, jobject, "object", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallLongMethod, CallLongMethodV, jlong, jobject, "object", BVX_TRACE_RESULT_LONG)
BVX_PLAIN_CALL(CallFloatMethod, CallFloatMethodV, jfloat, jobject, "object", BVX_TRACE_RESULT_REAL)
BVX_PLAIN_CALL(CallDoubleMethod, CallDoubleMethodV, jdouble, jobject, "object", BVX_TRACE_RESULT_REAL)
BVX_VOID_CALL(CallVoidMethod, CallVoidMethodV, jobject, "object")

BVX_OBJECT_CALL(CallStaticObjectMethod, CallStaticObjectMethodV, jclass, "class")
BVX_PLAIN_CALL(CallStaticBooleanMethod, CallStaticBooleanMethodV, jboolean, jclass, "class", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallStaticByteMethod, CallStaticByteMethodV, jbyte, jclass, "class", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallStaticShortMethod, CallStaticShortMethodV, jshort, jclass, "class", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallStaticIntMethod, CallStaticIntMethodV, jint, jclass, "class", BVX_TRACE_RESULT_INT)
BVX_PLAIN_CALL(CallStaticLongMethod, CallStaticLongMethodV, jlong, jclass, "class", BVX_TRACE_RESULT_LONG)
BVX_PLAIN_CALL(CallStaticFloatMethod, CallStaticFloatMethodV, jfloat, jclass, "class", BVX_TRACE_RESULT_REAL)
BVX_PLAIN_CALL(CallStaticDoubleMethod, CallStaticDoubleMethodV, jdouble, jclass, "class", BVX_TRACE_RESULT_REAL)
BVX_VOID_CALL(CallStaticVoidMethod, CallStaticVoidMethodV, jclass, "class")

BVX_OBJECT_CALL(NewObject, NewObjectV, jclass, "class")

#undef BVX_OBJECT_CALL
#undef BVX_VOID_CALL
#undef BVX_PLAIN_CALL

// ---- arrays and strings ------------------------------------------------------------------------

#define BVX_NEW_ARRAY(Name, ArrayType)                                                             \
    ArrayType EnvWrapper::Name(JNIEnv* env, jsize length) {                                        \
        trace(#Name "(len: %d)\n", static_cast<int>(length));                                     \
        return static_cast<ArrayType>(toGlobal(env, env->Name(length), true, kObjectResult));     \
    }

BVX_NEW_ARRAY(NewDoubleArray, jdoubleArray)
BVX_NEW_ARRAY(NewFloatArray, jfloatArray)
BVX_NEW_ARRAY(NewIntArray, jintArray)
BVX_NEW_ARRAY(NewShortArray, jshortArray)
BVX_NEW_ARRAY(NewByteArray, jbyteArray)

#undef BVX_NEW_ARRAY

jobjectArray EnvWrapper::NewObjectArray(JNIEnv* env, jsize length, jclass elementClass, jobject initial) {
    // All slots start out as initial, which may be null. Only the length is traced, not the
    // element class or the initial value.
    trace("NewObjectArray(len: %d)\n", static_cast<int>(length));
    jobject local = env->NewObjectArray(length, elementClass, initial);
    return static_cast<jobjectArray>(toGlobal(env, local, true, kObjectResult));
}

// Each read makes a new global reference, even for the same slot, so a loop over an array must
// delete one per element that is not null. An index out of range raises a Java exception; with
// checks on it is printed and cleared, and the null returned then looks the same as an empty slot.
jobject EnvWrapper::GetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index) {
    trace("GetObjectArrayElement(array: %p, index: %d)\n", static_cast<void*>(array), static_cast<int>(index));
    return toGlobal(env, env->GetObjectArrayElement(array, index), true, kObjectResult);
}

// The array keeps its own hold on the value, so the caller may delete its reference afterwards. A
// bad index or a value of the wrong class raises a Java exception and leaves the slot as it was.
void EnvWrapper::SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
    trace("SetObjectArrayElement(index: %d)\n", static_cast<int>(index));
    env->SetObjectArrayElement(array, index, value);
    CheckExceptions(env);
}

// JNI takes the bytes as modified UTF-8 ending in a zero byte, which differs from standard UTF-8
// for characters beyond U+FFFF. The new string comes back as a global reference.
jstring EnvWrapper::NewStringUTF(JNIEnv* env, const char* utf) {
    trace("NewStringUTF(utf: %s)\n", text(utf));
    return static_cast<jstring>(toGlobal(env, env->NewStringUTF(utf), true, kObjectResult));
}

// Counts bytes of modified UTF-8, not characters, and leaves out the terminator: a string holding
// only "é" gives 2. A buffer for a copy therefore needs one byte more than this.
jsize EnvWrapper::GetStringUTFLength(JNIEnv* env, jstring string) {
    trace("GetStringUTFLength(jstring: %p)\n", static_cast<void*>(string));
    jsize length = env->GetStringUTFLength(string);
    CheckExceptions(env);
    trace("Result is %d\n", static_cast<int>(length));
    return length;
}

// The characters belong to the JVM and must be handed back through ReleaseStringUTFChars with the
// same string. Null means the JVM could not supply them. isCopy may be null if the caller does not
// care whether a copy was made.
const char* EnvWrapper::GetStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy) {
    trace("GetStringUTFChars(jstring: %p, isCopy: %p)\n", static_cast<void*>(string), static_cast<void*>(isCopy));
    const char* chars = env->GetStringUTFChars(string, isCopy);
    CheckExceptions(env);
    trace("Result is %s\n", text(chars));
    return chars;
}

void EnvWrapper::ReleaseStringUTFChars(JNIEnv* env, jstring string, const char* chars) {
    // Traced before the release, because the line prints the characters themselves and the pointer
    // is dead afterwards.
    trace("ReleaseStringUTFChars(str: %p, chars: %s)\n", static_cast<void*>(string), text(chars));
    env->ReleaseStringUTFChars(string, chars);
    CheckExceptions(env);
}

// ---- classes and identifiers -------------------------------------------------------------------

jclass EnvWrapper::FindClass(JNIEnv* env, const char* name) {
    // The name is in JNI form with slashes, such as java/lang/String. This is the one user of
    // toGlobal that passes false for check: if the class is not found, the result is null and the
    // Java exception stays pending for the caller, who must clear it, for instance with
    // CheckExceptions, before making most other JNI calls.
    trace("FindClass(name: %s)\n", text(name));
    return static_cast<jclass>(toGlobal(env, env->FindClass(name), false, "Result is %p, global value is %p\n"));
}

// Finds an identifier by name and JNI signature, for example (I)V for a method taking an int and
// returning nothing. If there is no match the id is null, and the error raised is printed and
// cleared when checks are on, so test the id before use. Identifiers are not references: they are
// not deleted, and they stay valid until the class is unloaded.
#define BVX_LOOKUP(Name, IdType)                                                                   \
    IdType EnvWrapper::Name(JNIEnv* env, jclass cls, const char* name, const char* signature) {    \
        trace(#Name "(class: %p, name: %s, sig: %s)\n", static_cast<void*>(cls), text(name),       \
              text(signature));                                                                    \
        IdType id = env->Name(cls, name, signature);                                               \
        CheckExceptions(env);                                                                      \
        trace("Result is %p\n", static_cast<void*>(id));                                           \
        return id;                                                                                 \
    }

// A constructor is looked up with GetMethodID under the name <init> and a return type of V;
// NewObject needs that id. The static and instance lookups do not find each other's members.
BVX_LOOKUP(GetMethodID, jmethodID)
BVX_LOOKUP(GetStaticMethodID, jmethodID)
BVX_LOOKUP(GetFieldID, jfieldID)
BVX_LOOKUP(GetStaticFieldID, jfieldID)

#undef BVX_LOOKUP

#define BVX_STATIC_FIELD(Name, Result, TRACE_RESULT)                                               \
    Result EnvWrapper::Name(JNIEnv* env, jclass cls, jfieldID field) {                             \
        trace(#Name "(class: %p, fieldID: %p)\n", static_cast<void*>(cls), static_cast<void*>(field)); \
        Result value = env->Name(cls, field);                                                      \
        CheckExceptions(env);                                                                      \
        TRACE_RESULT(value);                                                                       \
        return value;                                                                              \
    }

#define BVX_TRACE_RESULT_POINTER(r) trace("Result is %p\n", static_cast<void*>(r))

BVX_STATIC_FIELD(GetStaticIntField, jint, BVX_TRACE_RESULT_INT)
BVX_STATIC_FIELD(GetStaticLongField, jlong, BVX_TRACE_RESULT_LONG)
BVX_STATIC_FIELD(GetStaticByteField, jbyte, BVX_TRACE_RESULT_INT)
BVX_STATIC_FIELD(GetStaticShortField, jshort, BVX_TRACE_RESULT_INT)
BVX_STATIC_FIELD(GetStaticDoubleField, jdouble, BVX_TRACE_RESULT_REAL)
BVX_STATIC_FIELD(GetStaticObjectField, jobject, BVX_TRACE_RESULT_POINTER)

#undef BVX_STATIC_FIELD

// ---- array elements and regions ----------------------------------------------------------------

#define BVX_GET_ELEMENTS(Name, ArrayType, Element)                                                 \
    Element* EnvWrapper::Name(JNIEnv* env, ArrayType array, jboolean* isCopy) {                    \
        trace(#Name "(array: %p, isCopy: %p)\n", static_cast<void*>(array), static_cast<void*>(isCopy)); \
        Element* elements = env->Name(array, isCopy);                                              \
        CheckExceptions(env);                                                                      \
        trace("Result is %p\n", static_cast<void*>(elements));                                     \
        return elements;                                                                           \
    }

#define BVX_RELEASE_ELEMENTS(Name, ArrayType, Element)                                             \
    void EnvWrapper::Name(JNIEnv* env, ArrayType array, Element* elements, jint mode) {            \
        trace(#Name "(array: %p, elems: %p, mode: %d)\n", static_cast<void*>(array),              \
              static_cast<void*>(elements), static_cast<int>(mode));                               \
        env->Name(array, elements, mode);                                                          \
        CheckExceptions(env);                                                                      \
    }

#define BVX_SET_REGION(Name, ArrayType, Element)                                                   \
    void EnvWrapper::Name(JNIEnv* env, ArrayType array, jsize start, jsize length, const Element* buffer) { \
        trace(#Name "(array: %p, start: %d, len: %d, buf: %p)\n", static_cast<void*>(array),      \
              static_cast<int>(start), static_cast<int>(length), static_cast<const void*>(buffer)); \
        env->Name(array, start, length, buffer);                                                   \
        CheckExceptions(env);                                                                      \
    }

BVX_GET_ELEMENTS(GetDoubleArrayElements, jdoubleArray, jdouble)
BVX_GET_ELEMENTS(GetFloatArrayElements, jfloatArray, jfloat)
BVX_GET_ELEMENTS(GetIntArrayElements, jintArray, jint)
BVX_GET_ELEMENTS(GetByteArrayElements, jbyteArray, jbyte)
BVX_GET_ELEMENTS(GetBooleanArrayElements, jbooleanArray, jboolean)
BVX_GET_ELEMENTS(GetShortArrayElements, jshortArray, jshort)

BVX_RELEASE_ELEMENTS(ReleaseDoubleArrayElements, jdoubleArray, jdouble)
BVX_RELEASE_ELEMENTS(ReleaseFloatArrayElements, jfloatArray, jfloat)
BVX_RELEASE_ELEMENTS(ReleaseByteArrayElements, jbyteArray, jbyte)
BVX_RELEASE_ELEMENTS(ReleaseBooleanArrayElements, jbooleanArray, jboolean)
BVX_RELEASE_ELEMENTS(ReleaseIntArrayElements, jintArray, jint)
BVX_RELEASE_ELEMENTS(ReleaseShortArrayElements, jshortArray, jshort)

BVX_SET_REGION(SetDoubleArrayRegion, jdoubleArray, jdouble)
BVX_SET_REGION(SetFloatArrayRegion, jfloatArray, jfloat)
BVX_SET_REGION(SetShortArrayRegion, jshortArray, jshort)
BVX_SET_REGION(SetIntArrayRegion, jintArray, jint)
BVX_SET_REGION(SetByteArrayRegion, jbyteArray, jbyte)

#define BVX_GET_REGION(Name, ArrayType, Element)                                                   \
    void EnvWrapper::Name(JNIEnv* env, ArrayType array, jsize start, jsize length, Element* buffer) { \
        trace(#Name "(array: %p, start: %d, len: %d, buf: %p)\n", static_cast<void*>(array),      \
              static_cast<int>(start), static_cast<int>(length), static_cast<void*>(buffer));      \
        env->Name(array, start, length, buffer);                                                   \
        CheckExceptions(env);                                                                      \
    }

BVX_GET_REGION(GetDoubleArrayRegion, jdoubleArray, jdouble)
BVX_GET_REGION(GetFloatArrayRegion, jfloatArray, jfloat)
BVX_GET_REGION(GetShortArrayRegion, jshortArray, jshort)
BVX_GET_REGION(GetIntArrayRegion, jintArray, jint)
BVX_GET_REGION(GetByteArrayRegion, jbyteArray, jbyte)
BVX_GET_REGION(GetBooleanArrayRegion, jbooleanArray, jboolean)

#undef BVX_GET_REGION
#undef BVX_GET_ELEMENTS
#undef BVX_RELEASE_ELEMENTS
#undef BVX_SET_REGION

#if !defined(_WIN32)
void EnvWrapper::SetIntArrayRegion(JNIEnv* env, jintArray array, jsize start, jsize length, const long* buffer) {
    // On these platforms jint is an int, and long is usually wider, so the values are copied one
    // by one into a jint array. Only the low 32 bits survive: 4294967297 (2^32 + 1) arrives as 1.
    // On Windows jint is itself a long, so this overload would define the same function twice.
    std::vector<jint> narrowed;
    // A negative length would give assign a reversed range, so nothing is copied then; start and
    // length still go on unchanged for the JVM to judge.
    if (buffer && length > 0) narrowed.assign(buffer, buffer + length);
    // data() is a jint pointer, so this picks the generated overload rather than calling itself,
    // and that one does the tracing and the exception check. The JVM copies the values during the
    // call, so the temporary may be dropped on return.
    SetIntArrayRegion(env, array, start, length, narrowed.data());
}
#endif

// Counts elements, not bytes, for primitive and object arrays alike.
jsize EnvWrapper::GetArrayLength(JNIEnv* env, jarray array) {
    trace("GetArrayLength(array: %p)\n", static_cast<void*>(array));
    jsize length = env->GetArrayLength(array);
    CheckExceptions(env);
    trace("Result is %d\n", static_cast<int>(length));
    return length;
}

// JNI answers true for a null object with any class, unlike instanceof in Java, so test for null
// separately where it matters.
jboolean EnvWrapper::IsInstanceOf(JNIEnv* env, jobject object, jclass cls) {
    trace("IsInstanceOf(obj: %p, class %p)\n", static_cast<void*>(object), static_cast<void*>(cls));
    jboolean result = env->IsInstanceOf(object, cls);
    CheckExceptions(env);
    trace("Result is %d\n", static_cast<int>(result));
    return result;
}

// Ends the caller's ownership of a reference obtained through toGlobal or NewGlobalRef; delete
// each one once and do not use it afterwards. A value from GetStaticObjectField does not belong
// here, since it is returned as the local reference JNI gave.
void EnvWrapper::DeleteGlobalRef(JNIEnv* env, jobject reference) {
    trace("DeleteGlobalRef(ref: %p)\n", static_cast<void*>(reference));
    env->DeleteGlobalRef(reference);
    CheckExceptions(env);
}
