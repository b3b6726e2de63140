#pragma once
// The JNI call layer through which every wrapper makes its calls. Each member forwards to the JNI
// function of the same name and adds an optional trace on standard output, an optional exception
// check, and, for every call that yields a Java object, a global reference made under the bridge
// lock. The caller owns every global reference it receives.

#include "CxxApi.h"

#include <jni.h>

class JNIBridge;

class BVX_COMMON_API EnvWrapper {
public:
    explicit EnvWrapper(JNIBridge* bridge);
    EnvWrapper(const EnvWrapper&) = default;
    EnvWrapper& operator=(const EnvWrapper&) = default;
    virtual ~EnvWrapper();

    // Switches, both off as made: tracing prints each call and result on standard output; the
    // exception check describes and clears a pending Java exception after each call.
    void setVerbose(int on) { verbose = on; }
    int isVerbose() const { return verbose; }
    void setCheckExceptions(int on) { checkExceptions = on; }
    int isCheckingExceptions() const { return checkExceptions; }

    // Threads and the bridge lock.
    JNIEnv* AttachCurrentThread();
    void DetachCurrentThread();
    JNIEnv* attachJVM();
    void detachJVM();
    void mutex_lock(const char* name);
    void mutex_unlock();
    void CheckExceptions(JNIEnv* env);
    jobject NewGlobalRef(JNIEnv* env, jobject object);
    jint monitorEnter(JNIEnv* env, jobject object);
    jint monitorExit(JNIEnv* env, jobject object);

    // Instance calls; an object result comes back as a new global reference.
    jobject CallObjectMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jboolean CallBooleanMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jbyte CallByteMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jshort CallShortMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jint CallIntMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jlong CallLongMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jfloat CallFloatMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    jdouble CallDoubleMethod(JNIEnv* env, jobject object, jmethodID method, ...);
    void CallVoidMethod(JNIEnv* env, jobject object, jmethodID method, ...);

    // Static calls.
    jobject CallStaticObjectMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jboolean CallStaticBooleanMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jbyte CallStaticByteMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jshort CallStaticShortMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jint CallStaticIntMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jlong CallStaticLongMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jfloat CallStaticFloatMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    jdouble CallStaticDoubleMethod(JNIEnv* env, jclass cls, jmethodID method, ...);
    void CallStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID method, ...);

    jobject NewObject(JNIEnv* env, jclass cls, jmethodID constructor, ...);

    // Arrays and strings; every result object is a new global reference.
    jdoubleArray NewDoubleArray(JNIEnv* env, jsize length);
    jfloatArray NewFloatArray(JNIEnv* env, jsize length);
    jintArray NewIntArray(JNIEnv* env, jsize length);
    jshortArray NewShortArray(JNIEnv* env, jsize length);
    jbyteArray NewByteArray(JNIEnv* env, jsize length);
    jobjectArray NewObjectArray(JNIEnv* env, jsize length, jclass elementClass, jobject initial);
    jobject GetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index);
    void SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value);
    jstring NewStringUTF(JNIEnv* env, const char* utf);
    jsize GetStringUTFLength(JNIEnv* env, jstring string);
    const char* GetStringUTFChars(JNIEnv* env, jstring string, jboolean* isCopy);
    void ReleaseStringUTFChars(JNIEnv* env, jstring string, const char* chars);

    // Classes and identifiers. FindClass never runs the exception check.
    jclass FindClass(JNIEnv* env, const char* name);
    jmethodID GetMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jmethodID GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jfieldID GetFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    jfieldID GetStaticFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature);

    // Static fields. GetStaticObjectField returns a local reference.
    jint GetStaticIntField(JNIEnv* env, jclass cls, jfieldID field);
    jlong GetStaticLongField(JNIEnv* env, jclass cls, jfieldID field);
    jbyte GetStaticByteField(JNIEnv* env, jclass cls, jfieldID field);
    jshort GetStaticShortField(JNIEnv* env, jclass cls, jfieldID field);
    jdouble GetStaticDoubleField(JNIEnv* env, jclass cls, jfieldID field);
    jobject GetStaticObjectField(JNIEnv* env, jclass cls, jfieldID field);

    // Array elements and regions.
    jdouble* GetDoubleArrayElements(JNIEnv* env, jdoubleArray array, jboolean* isCopy);
    jfloat* GetFloatArrayElements(JNIEnv* env, jfloatArray array, jboolean* isCopy);
    jint* GetIntArrayElements(JNIEnv* env, jintArray array, jboolean* isCopy);
    jbyte* GetByteArrayElements(JNIEnv* env, jbyteArray array, jboolean* isCopy);
    jboolean* GetBooleanArrayElements(JNIEnv* env, jbooleanArray array, jboolean* isCopy);
    jshort* GetShortArrayElements(JNIEnv* env, jshortArray array, jboolean* isCopy);
    void ReleaseDoubleArrayElements(JNIEnv* env, jdoubleArray array, jdouble* elements, jint mode);
    void ReleaseFloatArrayElements(JNIEnv* env, jfloatArray array, jfloat* elements, jint mode);
    void ReleaseByteArrayElements(JNIEnv* env, jbyteArray array, jbyte* elements, jint mode);
    void ReleaseBooleanArrayElements(JNIEnv* env, jbooleanArray array, jboolean* elements, jint mode);
    void ReleaseIntArrayElements(JNIEnv* env, jintArray array, jint* elements, jint mode);
    void ReleaseShortArrayElements(JNIEnv* env, jshortArray array, jshort* elements, jint mode);
    void SetDoubleArrayRegion(JNIEnv* env, jdoubleArray array, jsize start, jsize length, const jdouble* buffer);
    void SetFloatArrayRegion(JNIEnv* env, jfloatArray array, jsize start, jsize length, const jfloat* buffer);
    void SetShortArrayRegion(JNIEnv* env, jshortArray array, jsize start, jsize length, const jshort* buffer);
    void SetIntArrayRegion(JNIEnv* env, jintArray array, jsize start, jsize length, const jint* buffer);
#if !defined(_WIN32)
    // Takes `long` elements and narrows each to a Java int (`long` is wider than int on 64-bit
    // Linux). On Windows `long` is the Java int itself.
    void SetIntArrayRegion(JNIEnv* env, jintArray array, jsize start, jsize length, const long* buffer);
#endif
    void SetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize length, const jbyte* buffer);
    // Copies of Java array elements straight into a native buffer, for results that need no view.
    void GetDoubleArrayRegion(JNIEnv* env, jdoubleArray array, jsize start, jsize length, jdouble* buffer);
    void GetFloatArrayRegion(JNIEnv* env, jfloatArray array, jsize start, jsize length, jfloat* buffer);
    void GetShortArrayRegion(JNIEnv* env, jshortArray array, jsize start, jsize length, jshort* buffer);
    void GetIntArrayRegion(JNIEnv* env, jintArray array, jsize start, jsize length, jint* buffer);
    void GetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize length, jbyte* buffer);
    void GetBooleanArrayRegion(JNIEnv* env, jbooleanArray array, jsize start, jsize length, jboolean* buffer);
    jsize GetArrayLength(JNIEnv* env, jarray array);

    jboolean IsInstanceOf(JNIEnv* env, jobject object, jclass cls);
    void DeleteGlobalRef(JNIEnv* env, jobject reference);

private:
    void trace(const char* format, ...) const;
    // The common steps of calls that yield an object: exception checks, the global reference
    // made under the bridge lock, the trace of both references.
    jobject toGlobal(JNIEnv* env, jobject local, bool check, const char* resultFormat);

    JNIBridge* bridge;
    int verbose = 0;
    int checkExceptions = 0;
};
