#include "JNIBridge.h"

#include <cstdio>
#include <cstring>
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

}  // namespace

JNIBridge* JNIBridge::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!pInstance) pInstance = new (std::nothrow) JNIBridge();
    return pInstance;
}

JNIBridge::JNIBridge() {
    startup::prepareEnvironment();

    auto getCreated = startup::findGetCreatedJavaVMs();
    if (!getCreated) {  // the process holds no VM library: a bridge without a VM
        startup::notice("Can't create JVM");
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
    JNIEnv* env = nullptr;
    JavaVM* created = nullptr;
    if (!create || create(&created, reinterpret_cast<void**>(&env), &args) < 0) {
        startup::notice("Can't create JVM");
        return;
    }
    jvm = created;
    detail::markAttachedByRuntime(jvm);  // creation attached this thread
}

JNIBridge::~JNIBridge() {
    startup::notice("JNIBridge destructor was called.");
    deleteReferenceManager();
    std::printf("Destroying JNIBridge\n");
    std::fflush(stdout);
    destroyProcessVm();
}

void JNIBridge::shutdown() {
    startup::notice("JNIBridge::shutdown was called.");
    deleteReferenceManager();
    destroyProcessVm();
}

void JNIBridge::shutdownJVM() {
    if (jvm) jvm->DestroyJavaVM();
}

void JNIBridge::unloadDLL() {
    startup::notice("JNIBridge::unloadDLL was called.");
    startup::notice("This method has been disabled.");
}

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

void JNIBridge::mutex_lock(const char* name) {
    (void)name;  // only the Windows lock records who waits
    mutex.lock();
}

void JNIBridge::mutex_unlock() { mutex.unlock(); }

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
