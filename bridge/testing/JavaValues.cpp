/*
 * Builds Java values for tests and reads values back: objects, strings, arrays, static fields and
 * double accessors. Each function does its JNI work inside withJava, so objects come back as new
 * global references that the caller releases with deleteGlobal. Static fields and primitive arrays
 * each have one template that takes the matching JNIEnv member functions, and the public functions
 * only choose the types. A missing class, method or field and an exception from Java code end as
 * std::runtime_error.
 */
#include "JavaValues.h"

#include <string>
#include <vector>

#include "JavaInspector.h"

namespace bvx::testing {
namespace {

// Searches the object's runtime class, so inherited methods are found as well. The signature has
// to match exactly, return type included.
jmethodID methodOf(JNIEnv* env, jobject object, const char* name, const char* signature) {
    jmethodID m = env->GetMethodID(env->GetObjectClass(object), name, signature);
    checkJava(env, name);
    return m;
}

// Hands the class back through `cls` because JNI reads a static field with the class and the ID
// together. The field lookup also initializes the class, so an exception from a static initializer
// shows up in the check after it.
jfieldID staticField(JNIEnv* env, jclass& cls, const char* className, const char* field, const char* type) {
    cls = env->FindClass(className);
    checkJava(env, className);
    jfieldID id = env->GetStaticFieldID(cls, field, type);
    checkJava(env, field);
    return id;
}

// The value of a static field of a primitive type, read by `get`.
template <class J>
J staticValue(const char* className, const char* field, const char* type,
              J (JNIEnv::*get)(jclass, jfieldID)) {
    // `type` and `get` must agree, as "I" does with GetStaticIntField: the lookup checks the
    // descriptor against the field, but nothing checks it against the getter.
    return withJava([&](JNIEnv* env) {
        jclass cls = nullptr;
        jfieldID id = staticField(env, cls, className, field, type);
        return (env->*get)(cls, id);
    });
}

// A new global reference to a Java array of a primitive type holding `values`, each converted to
// the Java element type.
template <class JArray, class JElement, class V>
jobject newPrimitiveArray(JArray (JNIEnv::*make)(jsize), void (JNIEnv::*fill)(JArray, jsize, jsize, const JElement*),
                          const std::vector<V>& values, const char* what) {
    return withJava([&](JNIEnv* env) {
        // The copy gives the region call one contiguous block of Java elements. std::vector<bool>
        // packs its values and has no such block; {true, false} becomes the two jboolean values 1
        // and 0.
        std::vector<JElement> elements(values.begin(), values.end());
        JArray array = (env->*make)(static_cast<jsize>(elements.size()));
        // Checked before the fill, which must not run with a null array or a pending exception.
        checkJava(env, what);
        if (!elements.empty()) (env->*fill)(array, 0, static_cast<jsize>(elements.size()), elements.data());
        checkJava(env, what);
        return env->NewGlobalRef(array);
    });
}

}  // namespace

// Compares identity, not equality: two strings made from the same text are different objects.
// Comparing the handles in C++ would not do, since one object can have several.
bool sameObject(jobject a, jobject b) {
    return withJava([&](JNIEnv* env) { return env->IsSameObject(a, b) == JNI_TRUE; });
}

double callDouble(jobject object, const char* method) {
    return withJava([&](JNIEnv* env) {
        jdouble value = env->CallDoubleMethod(object, methodOf(env, object, method, "()D"));
        // The value means nothing if the method threw, so the check comes before it is used.
        checkJava(env, method);
        return static_cast<double>(value);
    });
}

// Finds only a method that takes one double and returns void; a setter that returns its object has
// another signature and is not found.
void callSetDouble(jobject object, const char* method, double value) {
    withJava([&](JNIEnv* env) {
        env->CallVoidMethod(object, methodOf(env, object, method, "(D)V"), static_cast<jdouble>(value));
        checkJava(env, method);
        return 0;
    });
}

int staticIntField(const char* className, const char* field) {
    return staticValue(className, field, "I", &JNIEnv::GetStaticIntField);
}

signed char staticByteField(const char* className, const char* field) {
    return staticValue(className, field, "B", &JNIEnv::GetStaticByteField);
}

short staticShortField(const char* className, const char* field) {
    return staticValue(className, field, "S", &JNIEnv::GetStaticShortField);
}

std::string staticStringField(const char* className, const char* field) {
    return withJava([&](JNIEnv* env) {
        jclass cls = nullptr;
        jfieldID id = staticField(env, cls, className, field, "Ljava/lang/String;");
        return javaText(env, static_cast<jstring>(env->GetStaticObjectField(cls, id)));
    });
}

// `signature` is the constructor's and ends in V. For "(ID)V" pass two values, the first set
// through its `i` member and the second through `d`; JNI cannot check their number or kind.
jobject newJavaObject(const char* className, const char* signature, std::initializer_list<jvalue> arguments) {
    return withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass(className);
        checkJava(env, className);
        jmethodID constructor = env->GetMethodID(cls, "<init>", signature);
        // The label is the signature, so an error that names one means that the class has no such
        // constructor.
        checkJava(env, signature);
        std::vector<jvalue> values(arguments);
        jobject made = env->NewObjectA(cls, constructor, values.data());
        checkJava(env, "NewObjectA");
        return env->NewGlobalRef(made);
    });
}

jobject standinInstance(const char* className) {
    return withJava([&](JNIEnv* env) {
        jclass type = env->FindClass(className);
        checkJava(env, className);
        jclass standin = env->FindClass("standin/Standin");
        checkJava(env, "standin/Standin");
        jmethodID instance = env->GetStaticMethodID(standin, "instance", "(Ljava/lang/Class;)Ljava/lang/Object;");
        checkJava(env, "Standin.instance");
        jobject made = env->CallStaticObjectMethod(standin, instance, type);
        checkJava(env, "Standin.instance");
        return made ? env->NewGlobalRef(made) : nullptr;
    });
}

bool isInstanceOf(jobject object, const char* className) {
    if (!object) return false;  // JNI counts null as an instance of every class
    return withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass(className);
        checkJava(env, className);
        return env->IsInstanceOf(object, cls) == JNI_TRUE;
    });
}

// The order of the arguments matters: with Integer as `cls`, "java/lang/Number" gives true, and
// the other way round gives false. A class also counts as a subclass of itself, and an interface
// that it implements counts too.
bool isSubclassOf(jclass cls, const char* className) {
    if (!cls) return false;
    return withJava([&](JNIEnv* env) {
        jclass target = env->FindClass(className);
        checkJava(env, className);
        return env->IsAssignableFrom(cls, target) == JNI_TRUE;
    });
}

jobject newJavaArray(const char* elementClass, const std::vector<jobject>& elements) {
    return withJava([&](JNIEnv* env) {
        jclass cls = env->FindClass(elementClass);
        checkJava(env, elementClass);
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(elements.size()), cls, nullptr);
        checkJava(env, "NewObjectArray");
        for (size_t i = 0; i < elements.size(); ++i) {
            env->SetObjectArrayElement(array, static_cast<jsize>(i), elements[i]);
            // An element that does not fit the element class raises an ArrayStoreException, which
            // is reported here at the first such element.
            checkJava(env, "SetObjectArrayElement");
        }
        return env->NewGlobalRef(array);
    });
}

jobject newJavaStrings(const std::vector<std::string>& values) {
    std::vector<jobject> strings;
    for (const std::string& v : values) strings.push_back(newGlobalString(v.c_str()));
    jobject array = newJavaArray("java/lang/String", strings);
    // The array keeps its strings alive by itself, so these references are needed only until it is
    // filled.
    for (jobject s : strings) deleteGlobal(s);
    return array;
}

jobject newJavaBooleans(const std::vector<bool>& values) {
    return newPrimitiveArray(&JNIEnv::NewBooleanArray, &JNIEnv::SetBooleanArrayRegion, values, "boolean[]");
}

jobject newJavaBytes(const std::vector<signed char>& values) {
    return newPrimitiveArray(&JNIEnv::NewByteArray, &JNIEnv::SetByteArrayRegion, values, "byte[]");
}

jobject newJavaShorts(const std::vector<short>& values) {
    return newPrimitiveArray(&JNIEnv::NewShortArray, &JNIEnv::SetShortArrayRegion, values, "short[]");
}

jobject newJavaInts(const std::vector<int>& values) {
    return newPrimitiveArray(&JNIEnv::NewIntArray, &JNIEnv::SetIntArrayRegion, values, "int[]");
}

jobject newJavaDoubles(const std::vector<double>& values) {
    return newPrimitiveArray(&JNIEnv::NewDoubleArray, &JNIEnv::SetDoubleArrayRegion, values, "double[]");
}

// For arrays of objects only, not of primitives. Null elements keep their place, so {"a", null}
// gives two entries with the second null, and a null array gives none. Each entry that is not null
// is a global reference for the caller to delete.
std::vector<jobject> javaArrayElements(jobject array) {
    return withJava([&](JNIEnv* env) {
        std::vector<jobject> elements;
        auto objects = static_cast<jobjectArray>(array);
        for (jsize i = 0; objects && i < env->GetArrayLength(objects); ++i) {
            jobject element = env->GetObjectArrayElement(objects, i);
            checkJava(env, "GetObjectArrayElement");
            elements.push_back(element ? env->NewGlobalRef(element) : nullptr);
            // Keeps the number of local references level however long the array is.
            env->DeleteLocalRef(element);
        }
        return elements;
    });
}

}  // namespace bvx::testing
