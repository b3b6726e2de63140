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
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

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

std::vector<ClassBinding*> ClassBinding::all() {
    std::lock_guard<std::mutex> lock(registry().mutex);
    return registry().bindings;
}

void ClassBinding::resolve(JNIEnv* env, EnvWrapper& layer) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return;
    if (resolvedFor_.load(std::memory_order_acquire) == vm) return;

    std::lock_guard<std::mutex> lock(mutex_);
    if (resolvedFor_.load(std::memory_order_relaxed) == vm) return;
    class_ = layer.FindClass(env, className_);  // held for the life of the process
    detail::clearPending(env);
    for (int i = 0; i < methodCount_; ++i) {
        const MethodRow& row = methodRows_[i];
        methods_[i] = !class_       ? nullptr
                      : row.isStatic ? layer.GetStaticMethodID(env, class_, row.name, row.signature)
                                     : layer.GetMethodID(env, class_, row.name, row.signature);
        detail::clearPending(env);
    }
    for (int i = 0; i < fieldCount_; ++i) {
        fields_[i] = class_ ? layer.GetStaticFieldID(env, class_, fieldRows_[i].name, fieldRows_[i].type) : nullptr;
        detail::clearPending(env);
    }
    resolvedFor_.store(vm, std::memory_order_release);
}

jclass ClassBinding::newClassReference(JNIEnv* env, EnvWrapper& layer) const {
    return class_ ? static_cast<jclass>(layer.NewGlobalRef(env, class_)) : nullptr;
}

jint ClassBinding::intField(JNIEnv* env, EnvWrapper& layer, int index) const {
    return fields_[index] ? layer.GetStaticIntField(env, class_, fields_[index]) : 0;
}

jbyte ClassBinding::byteField(JNIEnv* env, EnvWrapper& layer, int index) const {
    return fields_[index] ? layer.GetStaticByteField(env, class_, fields_[index]) : 0;
}

jshort ClassBinding::shortField(JNIEnv* env, EnvWrapper& layer, int index) const {
    return fields_[index] ? layer.GetStaticShortField(env, class_, fields_[index]) : 0;
}

jdouble ClassBinding::doubleField(JNIEnv* env, EnvWrapper& layer, int index) const {
    return fields_[index] ? layer.GetStaticDoubleField(env, class_, fields_[index]) : 0;
}

std::vector<std::string> ClassBinding::missing() const {
    if (!resolvedFor_.load(std::memory_order_acquire) || !class_) return {className_};
    std::vector<std::string> names;
    for (int i = 0; i < methodCount_; ++i)
        if (!methods_[i]) names.push_back(std::string(methodRows_[i].name) + " " + methodRows_[i].signature);
    for (int i = 0; i < fieldCount_; ++i)
        if (!fields_[i]) names.push_back(std::string(fieldRows_[i].name) + " " + fieldRows_[i].type);
    return names;
}

}  // namespace bvx
