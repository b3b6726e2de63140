#pragma once
// The Java class of a wrapper class with its method and static-field identifiers, looked up once
// per VM and shared by every object of the class. Each wrapper object still holds (and registers)
// a global reference of its own to the class, as the wrapper pattern has it.

#include <jni.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CommonApi.h"

class EnvWrapper;

namespace bvx {

namespace detail {
// Clears the Java exception that a lookup or call left pending, so that it reaches no later call.
inline void clearPending(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace detail

struct MethodRow {
    const char* name;
    const char* signature;
    bool isStatic;
};

class ClassBinding;

// A method identifier together with the class binding that looked it up, so that a call can make
// sure that its target is an instance of that class. Converts to the bare identifier.
struct MethodRef {
    jmethodID id;
    const ClassBinding* owner;
    operator jmethodID() const { return id; }
};

struct FieldRow {
    const char* name;
    const char* type;  // "I", "B", "S" or "D"
};

class BVX_COMMON_API ClassBinding {
public:
    template <size_t M>
    ClassBinding(const char* className, const MethodRow (&methods)[M])
        : ClassBinding(className, methods, static_cast<int>(M), nullptr, 0) {}
    template <size_t M, size_t F>
    ClassBinding(const char* className, const MethodRow (&methods)[M], const FieldRow (&fields)[F])
        : ClassBinding(className, methods, static_cast<int>(M), fields, static_cast<int>(F)) {}
    ClassBinding(const char* className, const MethodRow* methods, int methodCount, const FieldRow* fields,
                 int fieldCount);
    ~ClassBinding();
    ClassBinding(const ClassBinding&) = delete;
    ClassBinding& operator=(const ClassBinding&) = delete;

    // Every class binding of the loaded libraries, so that a check can resolve them all.
    static std::vector<ClassBinding*> all();

    const char* className() const { return className_; }

    // The rows as given, and whether they were found (after an object of the class found it).
    int methodCount() const { return methodCount_; }
    const MethodRow& methodRow(int index) const { return methodRows_[index]; }
    int fieldCount() const { return fieldCount_; }
    const FieldRow& fieldRow(int index) const { return fieldRows_[index]; }
    bool hasClass() const { return resolved(); }

    // Looks the class and identifiers up on first use in the current VM, and keeps them once the
    // class is found; a class that is not found is looked for again at the next call. Lookups that
    // fail leave null identifiers (their members then return defaults) and no pending exception.
    void resolve(JNIEnv* env, EnvWrapper& layer);

    // The class as a new global reference, for a wrapper object to hold; null when it is missing.
    jclass newClassReference(JNIEnv* env, EnvWrapper& layer) const;
    // The class itself (held by the binding; null when it is missing), for instance tests.
    jclass javaClass() const { return resolved() ? class_ : nullptr; }
    MethodRef method(int index) const { return {resolved() ? methods_[index] : nullptr, this}; }
    jfieldID field(int index) const { return resolved() ? fields_[index] : nullptr; }

    // Reads a static field's value (its type as the row gives it); 0 when it is missing.
    jint intField(JNIEnv* env, EnvWrapper& layer, int index) const;
    jbyte byteField(JNIEnv* env, EnvWrapper& layer, int index) const;
    jshort shortField(JNIEnv* env, EnvWrapper& layer, int index) const;
    jdouble doubleField(JNIEnv* env, EnvWrapper& layer, int index) const;

    // What the lookups did not find: the class name when the class is missing (or the binding
    // was never resolved), otherwise "name signature" of each missing method and static field.
    std::vector<std::string> missing() const;

private:
    // Whether a VM's lookup found the class. The class and identifiers are read only then: until
    // it is published, another thread may still be writing them.
    bool resolved() const { return resolvedFor_.load(std::memory_order_acquire) != nullptr; }

    const char* className_;
    const MethodRow* methodRows_;
    int methodCount_;
    const FieldRow* fieldRows_;
    int fieldCount_;

    std::mutex mutex_;
    std::atomic<JavaVM*> resolvedFor_{nullptr};
    jclass class_ = nullptr;
    std::unique_ptr<jmethodID[]> methods_;
    std::unique_ptr<jfieldID[]> fields_;
};

}  // namespace bvx
