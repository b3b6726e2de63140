/*
 * Keeps a native wrapper tied to a Java class and object through counted global references.
 * Copying or casting makes no new Java reference: newGlobalRef registers the same one again with
 * the bridge, and deleteGlobalRef gives one registration back, so each must be paired with the
 * other. The class name has to be set before a reference is registered, because it goes into the
 * label. Changing the held object also clears the remembered instance checks, which describe only
 * the previous object.
 */
#include "BaseJavaClass.h"

#include "ClassBinding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "EnvWrapper.h"
#include "JNIBridge.h"
#include "JString.h"
#include "ThreadAttachment.h"

using bvx::AttachScope;
using bvx::ThreadEnding;

namespace {
constexpr int kObjectReference = 1;
constexpr int kClassReference = 0;
}  // namespace

// The call layer is allocated per wrapper and deleted by the destructor, so copies make their own
// and never share the pointer.
BaseJavaClass::BaseJavaClass()
    : bridge(JNIBridge::getInstance()), className{}, env(new EnvWrapper(bridge)) {}

BaseJavaClass::BaseJavaClass(bvx::BindOnly) : BaseJavaClass() {}

BaseJavaClass::BaseJavaClass(const BaseJavaClass& other)
    : bridge(JNIBridge::getInstance()), className{}, env(new EnvWrapper(*other.env)) {
    // Copied before the references are registered, since newGlobalRef builds its label from this
    // field.
    std::memcpy(className, other.className, sizeof className);
    AttachScope scope(ThreadEnding::StayAttached);
    if (JNIEnv* jenv = scope.env()) {
        wrappedClass = static_cast<jclass>(newGlobalRef(jenv, other.wrappedClass, kClassReference));
        wrappedObject = newGlobalRef(jenv, other.wrappedObject, kObjectReference);
    }
}

BaseJavaClass& BaseJavaClass::operator=(const BaseJavaClass& other) {
    if (this == &other) return *this;
    AttachScope scope(ThreadEnding::StayAttached);
    JNIEnv* jenv = scope.env();
    // Releasing first cannot delete a reference that both wrappers share, because the source still
    // keeps its own registration.
    deleteGlobalRef(jenv, wrappedObject);
    wrappedObject = nullptr;
    deleteGlobalRef(jenv, wrappedClass);
    wrappedClass = nullptr;
    forgetInstanceChecks();
    std::memcpy(className, other.className, sizeof className);
    *env = *other.env;
    // Without an environment the wrapper takes the name but ends up with neither class nor object.
    if (jenv) {
        wrappedClass = static_cast<jclass>(newGlobalRef(jenv, other.wrappedClass, kClassReference));
        wrappedObject = newGlobalRef(jenv, other.wrappedObject, kObjectReference);
    }
    return *this;
}

BaseJavaClass::~BaseJavaClass() {
    AttachScope scope(ThreadEnding::StayAttached);
    deleteGlobalRef(scope.env(), wrappedObject);
    wrappedObject = nullptr;
    deleteGlobalRef(scope.env(), wrappedClass);
    wrappedClass = nullptr;
    delete env;
    env = nullptr;
}

jobject BaseJavaClass::newGlobalRef(JNIEnv* jenv, jobject reference, int kind) {
    if (!reference || !bridge) return reference;
    // The longest prefix, a newline plus "OBJECT ", takes 8 characters; with a name of up to 999
    // and the terminator that makes 1008, within the 1016 available.
    char text[kClassNameCapacity + 16];
    std::snprintf(text, sizeof text, kind == kObjectReference ? "\nOBJECT %s" : "\nCLASS %s", className);
    JString label;
    label.setASCII(text);
    // The counter is keyed by the reference's address widened to 64 bits; deleteGlobalRef must
    // compute the key the same way to find the entry.
    bridge->addReference(jenv, label, static_cast<long long>(reinterpret_cast<intptr_t>(reference)));
    return reference;
}

void BaseJavaClass::deleteGlobalRef(JNIEnv* jenv, jobject reference) {
    if (reference && bridge) bridge->removeReference(jenv, static_cast<long long>(reinterpret_cast<intptr_t>(reference)));
}

jclass BaseJavaClass::findClass(JNIEnv* jenv) {
    if (!jenv) return wrappedClass;
    jclass found = env->FindClass(jenv, className);
    // JNI allows few calls while an exception is pending, so it is cleared before holdClass goes
    // on.
    if (!found) jenv->ExceptionClear();  // a missing class leaves the wrapper without one
    holdClass(jenv, found);
    return wrappedClass;
}

void BaseJavaClass::holdClass(JNIEnv* jenv, jclass cls) {
    deleteGlobalRef(jenv, wrappedClass);
    wrappedClass = static_cast<jclass>(newGlobalRef(jenv, cls, kClassReference));
}

void BaseJavaClass::bindClass(JNIEnv* jenv, bvx::ClassBinding& binding) {
    setClassName(binding.className());
    if (!jenv) return;
    binding.resolve(jenv, *env);
    holdClass(jenv, binding.newClassReference(jenv, *env));
}

void BaseJavaClass::setObject(JNIEnv* jenv, jobject object) {
    // Without this test, a reference with a single registration would be released, and so deleted,
    // just before being registered again.
    if (object == wrappedObject) return;
    forgetInstanceChecks();
    deleteGlobalRef(jenv, wrappedObject);
    wrappedObject = newGlobalRef(jenv, object, kObjectReference);
}

bool BaseJavaClass::holdsInstanceOf(JNIEnv* jenv, const bvx::ClassBinding& binding) const {
    for (auto& slot : instanceOf_)
        if (slot.load(std::memory_order_relaxed) == &binding) return true;
    jclass cls = binding.javaClass();
    // The null test matters: JNI counts a null object as an instance of any class. A no is not
    // stored, so it is tested again on the next call.
    if (!jenv || !wrappedObject || !cls || !env->IsInstanceOf(jenv, wrappedObject, cls)) return false;
    // The newest answer first: the older one moves to the second slot.
    instanceOf_[1].store(instanceOf_[0].load(std::memory_order_relaxed), std::memory_order_relaxed);
    // A yes for A and then B leaves the slots as B, A; a yes for C then makes them C, B, and A
    // needs a new JNI test.
    instanceOf_[0].store(&binding, std::memory_order_relaxed);
    return true;
}

void BaseJavaClass::forgetInstanceChecks() const {
    for (auto& slot : instanceOf_) slot.store(nullptr, std::memory_order_relaxed);
}

void BaseJavaClass::setObjectFirstTime(jobject object) {
    AttachScope scope(ThreadEnding::StayAttached);
    setObject(scope.env(), object);
}

int BaseJavaClass::canCastInto(JNIEnv* jenv, BaseJavaClass& other) {
    if (!jenv || !wrappedObject || !other.wrappedClass) return 0;
    return env->IsInstanceOf(jenv, wrappedObject, other.wrappedClass) ? 1 : 0;
}

// Afterwards both wrappers hold the same reference, registered once for each. An unbound source
// unbinds the other wrapper too.
void BaseJavaClass::castInto(JNIEnv* jenv, BaseJavaClass& other) { other.setObject(jenv, wrappedObject); }

JavaVM* BaseJavaClass::getJVM() { return bridge ? bridge->getJVM() : nullptr; }

JNIEnv* BaseJavaClass::getEnv() { return bridge ? bridge->getJavaEnv() : nullptr; }

void BaseJavaClass::setClassName(const char* name) {
    std::snprintf(className, sizeof className, "%s", name ? name : "");
}

// Takes over only the object: unlike operator=, it leaves this wrapper's class, class name and
// call layer as they are.
void BaseJavaClass::adopt(const BaseJavaClass& source) {
    AttachScope scope(ThreadEnding::Detach);
    if (this != &source) setObject(scope.env(), source.wrappedObject);
}
