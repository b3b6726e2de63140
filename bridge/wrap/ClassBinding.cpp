#include "ClassBinding.h"

#include "EnvWrapper.h"

namespace bvx {
namespace {

void clearPending(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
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
      fields_(new jfieldID[fieldCount > 0 ? fieldCount : 1]()) {}

void ClassBinding::resolve(JNIEnv* env, EnvWrapper& layer) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) return;
    if (resolvedFor_.load(std::memory_order_acquire) == vm) return;

    std::lock_guard<std::mutex> lock(mutex_);
    if (resolvedFor_.load(std::memory_order_relaxed) == vm) return;
    class_ = layer.FindClass(env, className_);  // held for the life of the process
    clearPending(env);
    for (int i = 0; i < methodCount_; ++i) {
        const MethodRow& row = methodRows_[i];
        methods_[i] = !class_       ? nullptr
                      : row.isStatic ? layer.GetStaticMethodID(env, class_, row.name, row.signature)
                                     : layer.GetMethodID(env, class_, row.name, row.signature);
        clearPending(env);
    }
    for (int i = 0; i < fieldCount_; ++i) {
        fields_[i] = class_ ? layer.GetStaticFieldID(env, class_, fieldRows_[i].name, fieldRows_[i].type) : nullptr;
        clearPending(env);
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

}  // namespace bvx
