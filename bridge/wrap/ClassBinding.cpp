/*
 * Keeps one Java class's method and static-field identifiers, looked up through an EnvWrapper, and
 * lists every live binding in a process-wide registry. Construction only records the tables and
 * registers the object; the lookups happen in resolve(), which must find the class before the
 * accessors give anything but null or 0. Two locks are in play: the registry's guards the list,
 * and each binding's own serialises its lookups. Readers take neither and rely on the atomic
 * resolvedFor_ instead.
 */
#include "ClassBinding.h"

#include <algorithm>

#include "EnvWrapper.h"

namespace bvx {
namespace {

// The bindings of every loaded library. Never freed: bindings of other libraries may still
// unregister while the process ends.
struct Registry {
    std::mutex mutex;
    std::vector<ClassBinding*> bindings;
};
// The function-local static is built on first call, so a binding constructed during static
// initialisation can register whatever the order of the source files.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

// The name and the row tables are kept as pointers, not copied, so they must outlive the binding.
// The trailing () zeroes the identifier arrays.
ClassBinding::ClassBinding(const char* className, const MethodRow* methods, int methodCount,
                           const FieldRow* fields, int fieldCount)
    : className_(className),
      methodRows_(methods),
      methodCount_(methodCount),
      fieldRows_(fields),
      fieldCount_(fieldCount),
      methods_(new jmethodID[methodCount > 0 ? methodCount : 1]()),
      fields_(new jfieldID[fieldCount > 0 ? fieldCount : 1]()) {
    std::lock_guard<std::mutex> lock(registry().mutex);
    registry().bindings.push_back(this);
}

ClassBinding::~ClassBinding() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    auto& all = registry().bindings;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Returns a copy, so the caller can walk it and resolve bindings without holding the registry
// lock. The pointers stay owned by whoever made the bindings.
std::vector<ClassBinding*> ClassBinding::all() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().bindings;
}

void ClassBinding::resolve(JNIEnv* env, EnvWrapper& layer) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return;
    if (resolvedFor_.load(std::memory_order_acquire) == vm) return;

    std::lock_guard<std::mutex> lock(mutex_);
    // A thread that waited for the lock may find the work done. The mutex already orders this
    // read, so relaxed is enough.
    if (resolvedFor_.load(std::memory_order_relaxed) == vm) return;
    // A class that is not found is looked for again by the next object of the class, since a
    // class loader may have it by then. Only a found class and its identifiers are kept, and
    // they are published together.
    jclass found = layer.FindClass(env, className_);
    detail::clearPending(env);
    if (!found) return;
    class_ = found;  // held for the life of the process
    for (int i = 0; i < methodCount_; ++i) {
        const MethodRow& row = methodRows_[i];
        methods_[i] = row.isStatic ? layer.GetStaticMethodID(env, class_, row.name, row.signature)
                                   : layer.GetMethodID(env, class_, row.name, row.signature);
        // Cleared on every pass, because JNI lookups must not be made with an exception pending.
        detail::clearPending(env);
    }
    for (int i = 0; i < fieldCount_; ++i) {
        fields_[i] = layer.GetStaticFieldID(env, class_, fieldRows_[i].name, fieldRows_[i].type);
        detail::clearPending(env);
    }
    // Stored last: the release pairs with the acquire in resolved(), so a reader that sees the VM
    // also sees class_ and the filled arrays.
    resolvedFor_.store(vm, std::memory_order_release);
}

jclass ClassBinding::newClassReference(JNIEnv* env, EnvWrapper& layer) const {
    jclass cls = javaClass();
    return cls ? static_cast<jclass>(layer.NewGlobalRef(env, cls)) : nullptr;
}

// A result of 0 can also be the field's real value; missing() tells the two apart. The index is
// not range-checked.
jint ClassBinding::intField(JNIEnv* env, EnvWrapper& layer, int index) const {
    const jfieldID id = field(index);
    return id ? layer.GetStaticIntField(env, class_, id) : 0;
}

jbyte ClassBinding::byteField(JNIEnv* env, EnvWrapper& layer, int index) const {
    const jfieldID id = field(index);
    return id ? layer.GetStaticByteField(env, class_, id) : 0;
}

jshort ClassBinding::shortField(JNIEnv* env, EnvWrapper& layer, int index) const {
    const jfieldID id = field(index);
    return id ? layer.GetStaticShortField(env, class_, id) : 0;
}

jdouble ClassBinding::doubleField(JNIEnv* env, EnvWrapper& layer, int index) const {
    const jfieldID id = field(index);
    return id ? layer.GetStaticDoubleField(env, class_, id) : 0;
}

std::vector<std::string> ClassBinding::missing() const {
    // An unresolved binding gives just the class name, without touching the arrays. Otherwise a
    // row {"size", "()I"} with a null identifier is listed as "size ()I".
    if (!resolved()) return {className_};
    std::vector<std::string> names;
    for (int i = 0; i < methodCount_; ++i)
        if (!methods_[i]) names.push_back(std::string(methodRows_[i].name) + " " + methodRows_[i].signature);
    for (int i = 0; i < fieldCount_; ++i)
        if (!fields_[i]) names.push_back(std::string(fieldRows_[i].name) + " " + fieldRows_[i].type);
    return names;
}

}  // namespace bvx
