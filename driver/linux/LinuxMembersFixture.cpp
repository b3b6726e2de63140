#include "LinuxMembersFixture.h"

namespace bvx::testing {
namespace {

// The signature must fit the member set in `value`: v.d goes with "(D)V", since a jvalue does not
// know which member is valid.
void answerWith(const char* method, const char* boxClass, const char* signature, jvalue value) {
    jobject boxed = newJavaObject(boxClass, signature, {value});
    standinAnswer(method, boxed);
    deleteGlobal(boxed);
}

}  // namespace

void LinuxMembers::answerBoxed(const char* method, double value) {
    jvalue v;
    v.d = value;
    answerWith(method, "java/lang/Double", "(D)V", v);
}

void LinuxMembers::answerBoxed(const char* method, float value) {
    jvalue v;
    v.f = value;
    answerWith(method, "java/lang/Float", "(F)V", v);
}

void LinuxMembers::answerBoxed(const char* method, long long value) {
    jvalue v;
    v.j = value;
    answerWith(method, "java/lang/Long", "(J)V", v);
}

void LinuxMembers::answerBoxed(const char* method, int value) {
    answerWith(method, "java/lang/Integer", "(I)V", javaInt(value));
}

void LinuxMembers::answerBoxed(const char* method, signed char value) {
    jvalue v;
    v.b = value;
    answerWith(method, "java/lang/Byte", "(B)V", v);
}

jobject LinuxMembers::newJavaShorts(const std::vector<short>& values) {
    return withJava([&](JNIEnv* env) {
        jshortArray array = env->NewShortArray(static_cast<jsize>(values.size()));
        checkJava(env, "NewShortArray");
        env->SetShortArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
        checkJava(env, "SetShortArrayRegion");
        // A local reference would not outlive this native frame; the global one does.
        return env->NewGlobalRef(array);
    });
}

jobject LinuxMembers::newJavaInts(const std::vector<int>& values) {
    return withJava([&](JNIEnv* env) {
        jintArray array = env->NewIntArray(static_cast<jsize>(values.size()));
        checkJava(env, "NewIntArray");
        // jint need not be the type int, hence the copy.
        std::vector<jint> ints(values.begin(), values.end());
        env->SetIntArrayRegion(array, 0, static_cast<jsize>(ints.size()), ints.data());
        checkJava(env, "SetIntArrayRegion");
        return env->NewGlobalRef(array);
    });
}

jobject LinuxMembers::newJavaStrings(const std::vector<std::string>& values) {
    std::vector<jobject> strings;
    for (const std::string& v : values) strings.push_back(newGlobalString(v.c_str()));
    jobject array = newJavaArray("java/lang/String", strings);
    // The Java array keeps its elements alive by itself.
    release(strings);
    return array;
}

std::vector<jobject> LinuxMembers::lastArrayArgument(int index) {
    jobject array = standinLastArgument(index);
    // A null argument looks like an empty array here.
    if (!array) return {};
    std::vector<jobject> elements = javaArrayElements(array);
    deleteGlobal(array);
    return elements;
}

}  // namespace bvx::testing
