// The Linux bridge lock: a mutex private to the process, waited for without a time-out.

#include "JNIBridge.h"

void JNIBridge::openLock() {}

void JNIBridge::closeLock() {}  // old wrappers may still lock through this bridge

void JNIBridge::mutex_lock(const char*) { mutex.lock(); }

void JNIBridge::mutex_unlock() { mutex.unlock(); }
