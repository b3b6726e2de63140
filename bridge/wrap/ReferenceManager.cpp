/*
 * Passes registration counts between native code and a Java counter object over JNI. A wrapper
 * first binds its class and method ids in init_ids, then gets an object, either newly created or
 * another wrapper's object held through a global reference of its own. The counting calls go
 * through the inherited `env` layer with the caller's JNIEnv as first argument, whereas binding
 * and releasing the class use the raw JNIEnv. A call whose object, class or method id is absent
 * returns a default without reaching Java.
 */
#include "ReferenceManager.h"

#include <cstdint>
#include <string>

#include "ClassBinding.h"
#include "EnvWrapper.h"
#include "JString.h"
#include "JStringArray.h"
#include "ThreadAttachment.h"

using bvx::AttachScope;
using bvx::ThreadEnding;
// The counter never throws in normal use; should it, its exception must not leak into the caller's call.
using bvx::detail::clearPending;

namespace {

// Rows must stand in the order of the Method enum, since init_ids stores the id of row i in
// methods[i]. The flag picks the static lookup: row 4 is `main`, and Main is 4.
constexpr bvx::MethodRow kMethods[] = {
    {"<init>", "()V", false},
    {"addReference", "(Ljava/lang/String;J)I", false},
    {"removeReference", "(J)I", false},
    {"printReferenceMap", "()V", false},
    {"main", "([Ljava/lang/String;)V", true},
    {"setVerbose", "(Z)V", false},
};

// The class name inside a field descriptor such as "Ljava/lang/String;".
std::string classNameOf(const char* descriptor) {
    std::string name(descriptor);
    // The 18 characters of "Ljava/lang/String;" give substr(1, 16), "java/lang/String". Anything
    // not of the form L...; is returned unchanged, for example "[I".
    if (name.size() > 2 && name.front() == 'L' && name.back() == ';') name = name.substr(1, name.size() - 2);
    return name;
}

}  // namespace

ReferenceManager::ReferenceManager(JNIEnv* env) : BaseJavaClass() {
    if (!env) return;
    init_ids(env);
    if (wrappedClass && methods[Init]) {
        // The result is kept and later released with DeleteGlobalRef, so it has to be a global
        // reference.
        wrappedObject = this->env->NewObject(env, wrappedClass, methods[Init]);
        clearPending(env);
    }
}

ReferenceManager::ReferenceManager(JNIEnv* env, ReferenceManager& source) : BaseJavaClass() {
    if (!env) return;
    init_ids(env);
    if (&source != this) holdDirectly(env, source.wrappedObject);
}

// A copy receives no environment, so it attaches the thread itself and leaves it attached. If that
// fails, the copy holds neither class nor object.
ReferenceManager::ReferenceManager(const ReferenceManager& source) : BaseJavaClass() {
    AttachScope scope(ThreadEnding::StayAttached);
    if (!scope.env()) return;
    init_ids(scope.env());
    holdDirectly(scope.env(), source.wrappedObject);
}

ReferenceManager& ReferenceManager::operator=(const ReferenceManager& source) {
    // Without this check releaseDirectly would null the very object that is to be held next, and
    // the wrapper would end up empty.
    if (this == &source) return *this;
    AttachScope scope(ThreadEnding::StayAttached);
    if (JNIEnv* env = scope.env()) {
        releaseDirectly(env);
        init_ids(env);
        holdDirectly(env, source.wrappedObject);
    }
    return *this;
}

ReferenceManager::~ReferenceManager() {
    // Release the counter's own references here, directly: the base destructor would hand them
    // to the registry, that is, to this very counter while it is being destroyed.
    AttachScope scope(ThreadEnding::StayAttached);
    if (JNIEnv* env = scope.env()) releaseDirectly(env);
    // Nulled even when no environment could be had, so the base destructor finds nothing to hand
    // over.
    wrappedObject = nullptr;
    wrappedClass = nullptr;
}

// May run again on a bound wrapper: the old class reference is deleted before the new lookup.
// Needs a non-null env. If the class is not found, wrappedClass stays null and the method ids are
// not looked up.
void ReferenceManager::init_ids(JNIEnv* env) {
    setClassName("com/brevant/utilities/ReferenceManager");
    if (wrappedClass) env->DeleteGlobalRef(wrappedClass);
    wrappedClass = nullptr;
    if (jclass local = env->FindClass(className)) {
        // A local reference ends with the native call and is valid on one thread only, so a global
        // one is kept.
        wrappedClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        env->ExceptionClear();
        return;
    }
    for (int i = 0; i < MethodCount; ++i) {
        const bvx::MethodRow& m = kMethods[i];
        methods[i] = m.isStatic ? this->env->GetStaticMethodID(env, wrappedClass, m.name, m.signature)
                                : this->env->GetMethodID(env, wrappedClass, m.name, m.signature);
        // A missing method leaves a null id, which disables that one call. Its exception must go
        // before the next lookup, as JNI lookups may not run with one pending.
        if (!methods[i]) env->ExceptionClear();
    }
}

// Makes a new global reference to `object`, so the caller still owns the one passed in. Null just
// drops the held object.
void ReferenceManager::holdDirectly(JNIEnv* env, jobject object) {
    if (wrappedObject) env->DeleteGlobalRef(wrappedObject);
    wrappedObject = object ? env->NewGlobalRef(object) : nullptr;
}

// Nulls both fields after deleting, so a second call, or a following init_ids, deletes nothing
// twice.
void ReferenceManager::releaseDirectly(JNIEnv* env) {
    if (wrappedObject) env->DeleteGlobalRef(wrappedObject);
    if (wrappedClass) env->DeleteGlobalRef(wrappedClass);
    wrappedObject = nullptr;
    wrappedClass = nullptr;
}

void ReferenceManager::setObject(JNIEnv* env, jobject object) {
    if (env) holdDirectly(env, object);
}

// Returns 0 when the counter cannot be called; a successful first registration gives 1.
int ReferenceManager::addReference(JNIEnv* env, JString& label, long long reference) {
    if (!env || !wrappedObject || !methods[AddReference]) return 0;
    jstring text = this->env->NewStringUTF(env, label.getASCII() ? label.getASCII() : "");
    int count = this->env->CallIntMethod(env, wrappedObject, methods[AddReference], text, static_cast<jlong>(reference));
    clearPending(env);
    // The string was only needed for the call, so its reference is given back here through the
    // same layer that made it.
    if (text) this->env->DeleteGlobalRef(env, text);
    return count;
}

int ReferenceManager::removeReference(JNIEnv* env, long long reference) {
    if (!env || !wrappedObject || !methods[RemoveReference]) return -1;
    int count = this->env->CallIntMethod(env, wrappedObject, methods[RemoveReference], static_cast<jlong>(reference));
    // An exception must not look like a count: 0 would tell the caller that the last registration
    // is gone, so failure is reported as -1.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return -1;
    }
    return count;
}

void ReferenceManager::printReferenceMap(JNIEnv* env) {
    if (!env || !wrappedObject || !methods[PrintReferenceMap]) return;
    this->env->CallVoidMethod(env, wrappedObject, methods[PrintReferenceMap]);
    clearPending(env);
}

void ReferenceManager::setVerbose(JNIEnv* env, unsigned char verbose) {
    if (!env || !wrappedObject || !methods[SetVerbose]) return;
    // Any nonzero value is true, so 2 is passed as 1.
    this->env->CallVoidMethod(env, wrappedObject, methods[SetVerbose], static_cast<jboolean>(verbose ? 1 : 0));
    clearPending(env);
}

void ReferenceManager::main(JNIEnv* env, JStringArray& arguments) {
    // Java's main is static, so the class is enough and no counter object is required.
    if (!env || !wrappedClass || !methods[Main]) return;
    jclass stringClass = this->env->FindClass(env, classNameOf(JStringArray::getClassDescriptor()).c_str());
    if (!stringClass) {
        env->ExceptionClear();
        return;
    }
    int count = arguments.getLength();
    jobjectArray array = this->env->NewObjectArray(env, count, stringClass, nullptr);
    for (int i = 0; array && i < count; ++i) {
        const char* text = arguments.getObjects()[i].getASCII();
        jstring element = this->env->NewStringUTF(env, text ? text : "");
        this->env->SetObjectArrayElement(env, array, i, element);
        // The Java array keeps the string alive from here on; releasing inside the loop keeps
        // references from piling up with the length.
        if (element) this->env->DeleteGlobalRef(env, element);
    }
    if (array) {
        this->env->CallStaticVoidMethod(env, wrappedClass, methods[Main], array);
        clearPending(env);
        this->env->DeleteGlobalRef(env, array);
    }
    this->env->DeleteGlobalRef(env, stringClass);
}
