/*
 * Each function runs a lambda through withJava, which supplies the JNIEnv: it looks up the member
 * by name and JNI signature, calls or reads it, and converts the result to a plain C++ type. The
 * two local helpers do the lookups and pass each one to checkJava before its id is used.
 */
#include "JavaValues.h"

#include "JavaInspector.h"

namespace bvx::testing {
namespace {

jmethodID methodOf(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jmethodID m = env->GetMethodID(env->GetObjectClass(object), name, signature);
    checkJava(env, name);
    return m;
}

// Hands back the class through `cls` as well as the field id, because the GetStatic...Field calls
// need both. `type` must match the getter used afterwards: "I" for GetStaticIntField, "B" for
// GetStaticByteField.
jfieldID staticField(JNIEnv* env, jclass& cls, const char* className, const char* field, const char* type) {
    cls = env->FindClass(className);
    checkJava(env, className);
    jfieldID id = env->GetStaticFieldID(cls, field, type);
    checkJava(env, field);
    return id;
}

}  // namespace

bool sameObject(jobject a, jobject b) {
    return withJava([&](JNIEnv* env) { return env->IsSameObject(a, b) == JNI_TRUE; });
}

double callDouble(jobject object, const char* method) {
    return withJava([&](JNIEnv* env) {
        jdouble value = env->CallDoubleMethod(object, methodOf(env, object, method, "()D"));
        checkJava(env, method);
        return static_cast<double>(value);
    });
}

void callSetDouble(jobject object, const char* method, double value) {
    withJava([&](JNIEnv* env) {
        env->CallVoidMethod(object, methodOf(env, object, method, "(D)V"), static_cast<jdouble>(value));
        checkJava(env, method);
        // Only gives the lambda a value to return; callSetDouble drops it.
        return 0;
    });
}

int staticIntField(const char* className, const char* field) {
    return withJava([&](JNIEnv* env) {
        jclass cls = nullptr;
        jfieldID id = staticField(env, cls, className, field, "I");
        return static_cast<int>(env->GetStaticIntField(cls, id));
    });
}

signed char staticByteField(const char* className, const char* field) {
    return withJava([&](JNIEnv* env) {
        jclass cls = nullptr;
        jfieldID id = staticField(env, cls, className, field, "B");
        return static_cast<signed char>(env->GetStaticByteField(cls, id));
    });
}

}  // namespace bvx::testing
