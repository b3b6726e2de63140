#pragma once
// The process's host of the one Java virtual machine in which the driver and processing archives
// run. The first wrapper made in a process calls getInstance(), which joins a VM that the process
// already hosts or creates one with the class path of the two archives. The bridge also owns the
// bridge lock and fronts the global-reference registry whose counter lives in Java.

#include "CxxApi.h"

#include <jni.h>

#include <atomic>
#include <chrono>

#if !defined(_WIN32)
#include <mutex>
#endif

class JString;

class BVX_COMMON_API JNIBridge {
public:
    // The process's bridge, built at the first call (null only if it cannot be allocated).
    static JNIBridge* getInstance();

    ~JNIBridge();
    JNIBridge(const JNIBridge&) = delete;
    JNIBridge& operator=(const JNIBridge&) = delete;

    // Deletes the reference counter, destroys the VM and forgets the bridge. HotSpot cannot
    // create a second VM in one process, so a later getInstance() gives a bridge without a VM.
    // From its start every new call answers its default without touching the VM; the calls
    // already inside the VM are waited for (see kCallsPatience) before it is destroyed.
    void shutdown();
    // Destroys this bridge's VM and nothing else, waiting for the calls inside it as shutdown does.
    void shutdownJVM();

    // How long shutting down waits for the calls inside the VM. A call still inside after that
    // would be parked for ever by the VM's destruction, so the VM is then left running, closed to
    // new calls, with a notice.
    static constexpr std::chrono::milliseconds kCallsPatience{10000};

    // Disabled: gives two notices and does nothing else.
    void unloadDLL();

    // Thread attachment to the VM of the process's bridge. Each returns null (or does nothing)
    // when there is no VM.
    JNIEnv* attachCurrentThread();
    void detachCurrentThread();
    JNIEnv* getJavaEnv();   // the calling thread's environment; null when it is not attached
    JNIEnv* getLocalEnv();  // like getJavaEnv, attaching the thread when it is not attached
    JavaVM* getJVM() { return jvm.load(); }  // null once the VM is destroyed

    // The bridge lock, held around each creation of a global reference and each exception check.
    // On Windows it is the named semaphore "ReferenceManagerSemaphore", shared by every process of
    // the logon; a wait gives up after 1000 ms with a notice, and the caller goes on without it.
    void mutex_lock(const char* name);
    void mutex_unlock();

    // Registers a global reference with the Java counter (made on first use).
    int addReference(JNIEnv* env, JString& label, long long reference);
    // Unregisters it; deletes the global reference when no registration is left.
    int removeReference(JNIEnv* env, long long reference);

    static JNIBridge* pInstance;

protected:
    JNIBridge();

private:
    void startVirtualMachine();
    void useVirtualMachine(JavaVM* vm);
    // Shutdown and the destructor: `notice` once new calls are stopped, and `destroying` (if any)
    // printed before the VM goes.
    void endProcessVm(const char* notice, const char* destroying);
    void forgetVirtualMachine();
    void openLock();
    void closeLock();

    std::atomic<JavaVM*> jvm{nullptr};
#if defined(_WIN32)
    void* semaphore = nullptr;  // the semaphore's handle
#else
    std::mutex mutex;
#endif
    char lockOwner[52] = {};  // Windows: the name that the last caller of mutex_lock passed
};

namespace bvx::detail {
// How long shutting down waits for the calls inside the VM (JNIBridge::kCallsPatience unless set):
// for tests of a call that outlasts it.
BVX_COMMON_API void setCallsPatience(std::chrono::milliseconds patience);
}  // namespace bvx::detail

#if defined(_WIN32)
// The bridge's three stdcall-only functions (32-bit: "_JNIBridge_getInstance_stdcall@0" and so on;
// 64-bit: undecorated). shutdown ignores a null bridge; unloadDLL does not use its argument.
BVX_COMMON_TWIN JNIBridge* BVX_STDCALL JNIBridge_getInstance_stdcall(void) BVX_NOEXCEPT;
BVX_COMMON_TWIN void BVX_STDCALL JNIBridge_shutdown_stdcall(JNIBridge* bridge) BVX_NOEXCEPT;
BVX_COMMON_TWIN void BVX_STDCALL JNIBridge_unloadDLL_stdcall(void* unused) BVX_NOEXCEPT;
#endif
