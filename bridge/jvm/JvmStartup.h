#pragma once
// What starting a JVM takes from the platform: notices, the process environment, the options
// and the JNI invocation functions. The bridge's logic stays the same on every platform.

#include <jni.h>

#include <string>
#include <vector>

namespace bvx::startup {

// A start-up or shutdown notice for the person running the program.
void notice(const char* text);

// Points the process environment at the Java runtime before the VM is looked for.
void prepareEnvironment();

// The options of a VM that the bridge creates, in order.
std::vector<std::string> vmOptions();

// The invocation functions of the VM library that the process holds; null when it holds none.
using GetCreatedJavaVMs = jint(JNICALL*)(JavaVM**, jsize, jsize*);
using CreateJavaVM = jint(JNICALL*)(JavaVM**, void**, void*);
GetCreatedJavaVMs findGetCreatedJavaVMs();
CreateJavaVM findCreateJavaVM();

}  // namespace bvx::startup
