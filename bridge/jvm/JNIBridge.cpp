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
#include "VmGate.h"

using namespace bvx;

JNIBridge* JNIBridge::pInstance = nullptr;

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_4;

// getInstance() and the lazily made reference counter are guarded: a process may make its
// first wrappers from several threads. Shutting down is one at a time.
std::mutex instanceMutex;
std::mutex counterMutex;
std::mutex shutdownMutex;
ReferenceManager* referenceManager = nullptr;
std::atomic<long long> callsPatienceMs{JNIBridge::kCallsPatience.count()};

void deleteReferenceManager() {
    ReferenceManager* counter;
    {
        std::lock_guard<std::mutex> lock(counterMutex);
        counter = referenceManager;
        referenceManager = nullptr;  // forget it first: deleting it must not count through it
    }
    delete counter;
}

ReferenceManager* currentCounter() {
    std::lock_guard<std::mutex> lock(counterMutex);
    return referenceManager;
}

void forgetInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    JNIBridge::pInstance = nullptr;
}

// Waits for the calls inside the closed gate's VM. True when none is left, so that the VM may be
// destroyed; a call that outlasts the patience would be parked for ever by the destruction.
bool callsHaveLeft() {
    int inside = detail::vmGate().awaitEmpty(std::chrono::milliseconds(callsPatienceMs.load()));
    if (inside <= 0) return true;
    std::string text = std::to_string(inside) + " thread(s) still in a call inside the JVM after " +
                       std::to_string(callsPatienceMs.load()) + " ms: it is left running, closed to new calls";
    startup::notice(text.c_str());
    return false;
}

void destroy(JavaVM* vm) {
    if (!vm) return;
    vm->DestroyJavaVM();
    detail::markDetached();  // the VM is gone; nothing is left to detach at thread exit
}

void sayCreationFailed(jint code) { startup::notice(startup::creationFailure(code).c_str()); }

void sayUnloadDisabled() {
    startup::notice("JNIBridge::unloadDLL was called.");
    startup::notice("This method has been disabled.");
}

}  // namespace

void bvx::detail::setCallsPatience(std::chrono::milliseconds patience) { callsPatienceMs.store(patience.count()); }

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
        if (std::string why = startup::noVmLibrary(); !why.empty()) startup::notice(why.c_str());
        return;
    }
    JavaVM* existing[2] = {};
    jsize count = 0;
    if (getCreated(existing, 2, &count) != JNI_OK || count == 0) {
        startVirtualMachine();
    } else if (detail::vmGate().isRetired(existing[0])) {
        // A VM that a shutdown left running (a call outlasted its patience) is not joined again,
        // and no second one can be made beside it.
        sayCreationFailed(JNI_EEXIST);
    } else {
        // Join the VM that the process already hosts; the host decided its options.
        if (!pInstance) pInstance = this;
        useVirtualMachine(existing[0]);
        attachCurrentThread();
    }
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
    useVirtualMachine(created);
    detail::markAttachedByRuntime(created);  // creation attached this thread
}

void JNIBridge::useVirtualMachine(JavaVM* vm) {
    jvm.store(vm);
    detail::vmGate().open(vm);
}

JNIBridge::~JNIBridge() { endProcessVm("JNIBridge destructor was called.", "Destroying JNIBridge\n"); }

void JNIBridge::shutdown() { endProcessVm("JNIBridge::shutdown was called.", nullptr); }

// The gate is closed first: from then on every new call answers its default. The VM and what
// lives in it go only once the calls inside it have left.
void JNIBridge::endProcessVm(const char* notice, const char* destroying) {
    std::lock_guard<std::mutex> serial(shutdownMutex);
    JavaVM* vm = detail::vmGate().close();
    startup::notice(notice);
    if (callsHaveLeft()) {
        deleteReferenceManager();
        if (destroying) startup::print(destroying);
        closeLock();
        destroy(vm);
    }
    forgetVirtualMachine();
    forgetInstance();
}

void JNIBridge::shutdownJVM() {
    std::lock_guard<std::mutex> serial(shutdownMutex);
    if (!jvm.load()) return;  // this bridge has none (any longer)
    JavaVM* vm = detail::vmGate().close();
    if (callsHaveLeft()) destroy(vm);
    forgetVirtualMachine();
}

void JNIBridge::forgetVirtualMachine() {
    detail::vmGate().seal();
    jvm.store(nullptr);
}

void JNIBridge::unloadDLL() { sayUnloadDisabled(); }

JNIEnv* JNIBridge::attachCurrentThread() {
    detail::VmEntry entry;
    return entry.vm() ? detail::attachedEnv(entry.vm()) : nullptr;
}

void JNIBridge::detachCurrentThread() {
    detail::VmEntry entry;
    if (!entry.vm()) return;
    entry.vm()->DetachCurrentThread();
    detail::markDetached();
}

JNIEnv* JNIBridge::getJavaEnv() {
    detail::VmEntry entry;
    JNIEnv* env = nullptr;
    if (!entry.vm() || entry.vm()->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return nullptr;
    return env;
}

JNIEnv* JNIBridge::getLocalEnv() { return attachCurrentThread(); }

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
    ReferenceManager* counter = currentCounter();
    if (!env || !counter) return -1;
    int remaining = counter->removeReference(env, reference);
    // The caller's environment came through the gate, so the VM lives until the caller leaves.
    if (remaining == 0) env->DeleteGlobalRef(reinterpret_cast<jobject>(reference));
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
