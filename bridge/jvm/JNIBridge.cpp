#include "JNIBridge.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "JString.h"
#include "JvmStartup.h"
#include "ReferenceManager.h"
#include "ThreadAttachment.h"

using namespace bvx;

JNIBridge* JNIBridge::pInstance = nullptr;

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;

// getInstance() and the lazily made reference counter are guarded: a process may make its
// first wrappers from several threads.
std::mutex instanceMutex;
std::mutex counterMutex;
ReferenceManager* referenceManager = nullptr;

void deleteReferenceManager() {
    ReferenceManager* counter;
    {
        std::lock_guard<std::mutex> lock(counterMutex);
        counter = referenceManager;
        referenceManager = nullptr;  // forget it first: deleting it must not count through it
    }
    delete counter;
}

// Destroys the VM of the process's bridge, if there is one, and forgets the bridge.
void destroyProcessVm() {
    JNIBridge* bridge = JNIBridge::pInstance;
    if (bridge && bridge->getJVM()) {
        bridge->getJVM()->DestroyJavaVM();
        detail::markDetached();  // the VM is gone; nothing is left to detach at thread exit
    }
    JNIBridge::pInstance = nullptr;
}

JavaVM* processVm() {
    JNIBridge* bridge = JNIBridge::pInstance;
    return bridge ? bridge->getJVM() : nullptr;
}

void sayCreationFailed(jint code) { startup::notice(startup::creationFailure(code).c_str()); }

void sayUnloadDisabled() {
    startup::notice("JNIBridge::unloadDLL was called.");
    startup::notice("This method has been disabled.");
}

}  // namespace

JNIBridge* JNIBridge::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!pInstance) pInstance = new (std::nothrow) JNIBridge();
    return pInstance;
}

JNIBridge::JNIBridge() {
    openLock();
    startup::prepareEnvironment();

    auto getCreated = startup::findGetCreatedJavaVMs();
    if (!getCreated) {  // no VM library can be had: a bridge without a VM
        sayCreationFailed(JNI_ERR);
        return;
    }
    JavaVM* existing[2] = {};
    jsize count = 0;
    if (getCreated(existing, 2, &count) == JNI_OK && count > 0) {
        // Join the VM that the process already hosts; the host decided its options.
        jvm = existing[0];
        if (!pInstance) pInstance = this;
        attachCurrentThread();
        return;
    }
    startVirtualMachine();
}

void JNIBridge::startVirtualMachine() {
    std::vector<std::string> texts = startup::vmOptions();
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();

    JavaVMInitArgs args{};
    args.version = kJniVersion;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_TRUE;

    auto create = startup::findCreateJavaVM();
    if (!create) {
        sayCreationFailed(JNI_ERR);
        return;
    }
    JNIEnv* env = nullptr;
    JavaVM* created = nullptr;
    jint result = create(&created, reinterpret_cast<void**>(&env), &args);
    if (result < 0 || !created) {
        sayCreationFailed(result < 0 ? result : JNI_ERR);
        return;
    }
    jvm = created;
    detail::markAttachedByRuntime(jvm);  // creation attached this thread
}

JNIBridge::~JNIBridge() {
    startup::notice("JNIBridge destructor was called.");
    deleteReferenceManager();
    startup::print("Destroying JNIBridge\n");
    closeLock();
    destroyProcessVm();
}

void JNIBridge::shutdown() {
    startup::notice("JNIBridge::shutdown was called.");
    deleteReferenceManager();
    closeLock();
    destroyProcessVm();
}

void JNIBridge::shutdownJVM() {
    if (jvm) jvm->DestroyJavaVM();
}

void JNIBridge::unloadDLL() { sayUnloadDisabled(); }

JNIEnv* JNIBridge::attachCurrentThread() {
    JavaVM* vm = processVm();
    if (!vm) return nullptr;
    JNIEnv* env = getJavaEnv();
    if (env) return env;
    // As a daemon thread: DestroyJavaVM waits for every live non-daemon thread, and a thread that
    // the runtime attached for a constructor or destructor stays attached until it ends.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    detail::markAttachedByRuntime(vm);
    return env;
}

void JNIBridge::detachCurrentThread() {
    JavaVM* vm = processVm();
    if (!vm) return;
    vm->DetachCurrentThread();
    detail::markDetached();
}

JNIEnv* JNIBridge::getJavaEnv() {
    JavaVM* vm = processVm();
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return nullptr;
    return env;
}

JNIEnv* JNIBridge::getLocalEnv() {
    JNIEnv* env = getJavaEnv();
    return env ? env : attachCurrentThread();
}

int JNIBridge::addReference(JNIEnv* env, JString& label, long long reference) {
    if (!env || !jvm) return 0;
    ReferenceManager* counter;
    {
        std::lock_guard<std::mutex> lock(counterMutex);
        if (!referenceManager) {
            referenceManager = new ReferenceManager(env);
            referenceManager->setVerbose(env, 0);
        }
        counter = referenceManager;
    }
    return counter->addReference(env, label, reference);
}

int JNIBridge::removeReference(JNIEnv* env, long long reference) {
    ReferenceManager* counter = referenceManager;
    if (!env || !counter) return -1;
    int remaining = counter->removeReference(env, reference);
    if (remaining == 0) {
        if (JNIEnv* local = getLocalEnv()) local->DeleteGlobalRef(reinterpret_cast<jobject>(reference));
    }
    return remaining;
}

#if defined(_WIN32)
JNIBridge* BVX_STDCALL JNIBridge_getInstance_stdcall(void) noexcept {
    try {
        return JNIBridge::getInstance();
    } catch (...) {
        return nullptr;
    }
}

void BVX_STDCALL JNIBridge_shutdown_stdcall(JNIBridge* bridge) noexcept {
    try {
        if (bridge) bridge->shutdown();
    } catch (...) {
    }
}

void BVX_STDCALL JNIBridge_unloadDLL_stdcall(void*) noexcept {
    try {
        sayUnloadDisabled();
    } catch (...) {
    }
}
#endif
