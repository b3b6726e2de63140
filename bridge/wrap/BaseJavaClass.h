#pragma once
// The base of every native class that wraps a Java object, in every library. It holds the Java
// class and object as global references registered with the Java reference counter, so that
// several wrappers can share one Java object: its reference is deleted when the last lets go.

#include "CxxApi.h"

#include <jni.h>

#include <atomic>

class EnvWrapper;
class JNIBridge;

namespace bvx {
class ClassBinding;
// Selects the constructor that binds a wrapper's class but makes no Java object and leaves the
// thread as it is: for elements of wrapper arrays and for null arguments of flat functions.
struct BindOnly {
    explicit BindOnly() = default;
};
namespace detail {
struct Access;
}
}  // namespace bvx

class BVX_COMMON_API BaseJavaClass {
public:
    BaseJavaClass();
    BaseJavaClass(const BaseJavaClass& other);
    BaseJavaClass& operator=(const BaseJavaClass& other);
    virtual ~BaseJavaClass();

    // Registers an existing global reference (kind 1: object, otherwise class) and returns it.
    jobject newGlobalRef(JNIEnv* env, jobject reference, int kind);
    // Releases one registration; the reference is deleted when none is left.
    void deleteGlobalRef(JNIEnv* env, jobject reference);
    // Looks up the class named by the class-name field and holds it.
    jclass findClass(JNIEnv* env);
    // Holds `object` (a global reference) in place of the held one; null leaves the wrapper unbound.
    void setObject(JNIEnv* env, jobject object);
    // As setObject, for a caller whose thread may not be attached yet (it stays attached).
    void setObjectFirstTime(jobject object);
    // 1 when this wrapper's object is an instance of the other wrapper's class.
    int canCastInto(JNIEnv* env, BaseJavaClass& other);
    // Lets the other wrapper hold this wrapper's Java object, without a type test.
    void castInto(JNIEnv* env, BaseJavaClass& other);

    // Whether the held object is an instance of `binding`'s class: a member of a class may run only
    // on such an object. A yes is remembered until the wrapper holds another object, so that calls
    // pay for the test once per object and class, not once per call.
    bool holdsInstanceOf(JNIEnv* env, const bvx::ClassBinding& binding) const;

    int isWrappedObjectNull() const { return wrappedObject == nullptr; }
    jobject getObject() const { return wrappedObject; }
    jclass getClass() const { return wrappedClass; }
    // The class-name field itself (slash form, at most 999 characters); callers must not write it.
    char* getClassName() { return className; }
    JavaVM* getJVM();
    JNIEnv* getEnv();

    static constexpr int kClassNameCapacity = 1000;

protected:
    explicit BaseJavaClass(bvx::BindOnly);

    // Writes the Java class name into the class-name field (cut to the field's capacity).
    void setClassName(const char* name);
    // The shared body of every wrapper's assignment: hold the source's Java object.
    void adopt(const BaseJavaClass& source);
    // Holds `cls` (a global reference) as the wrapped class, registered, in place of the held one.
    void holdClass(JNIEnv* env, jclass cls);
    // The class lookup of every generated wrapper: names the class, looks it up (once per class)
    // and holds a registered reference of it.
    void bindClass(JNIEnv* env, bvx::ClassBinding& binding);
    EnvWrapper& callLayer() const { return *env; }

    JNIBridge* bridge;
    char className[kClassNameCapacity];
    jclass wrappedClass = nullptr;
    jobject wrappedObject = nullptr;
    EnvWrapper* env;

    friend struct bvx::detail::Access;

private:
    void forgetInstanceChecks() const;

    // The classes whose instance the held object was found to be (the wrapper's own class and
    // the one of a base class whose members are called too, as a rule).
    static constexpr int kInstanceCheckSlots = 2;
    mutable std::atomic<const bvx::ClassBinding*> instanceOf_[kInstanceCheckSlots] = {};
};
