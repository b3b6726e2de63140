#pragma once
// What starting a JVM takes from the platform: notices, the process environment, the options
// and the JNI invocation functions. The bridge's logic stays the same on every platform.

#include <jni.h>

#include <string>
#include <vector>

namespace bvx::startup {

// A start-up or shutdown notice for the person running the program (Notices.h says where it goes).
void notice(const char* text);
// A notice printed on standard output, text as given.
void print(const char* text);
// The platform's way of showing a notice: a message box, or standard error where none can be shown.
void showMessage(const char* text);

// The notice given when no VM could be created; `code` is the invocation's result (JNI_ERR when
// no VM library could be had).
std::string creationFailure(jint code);
// What follows that notice when the process holds no VM library: why, and what to do about it
// (empty where the platform finds the library itself).
std::string noVmLibrary();

// Points the process environment at the Java runtime before the VM is looked for.
void prepareEnvironment();

// The options of a VM that the bridge creates, in order.
std::vector<std::string> vmOptions();

// The invocation functions of the VM library (bound at the first call); null when there is none.
using GetCreatedJavaVMs = jint(JNICALL*)(JavaVM**, jsize, jsize*);
using CreateJavaVM = jint(JNICALL*)(JavaVM**, void**, void*);
GetCreatedJavaVMs findGetCreatedJavaVMs();
CreateJavaVM findCreateJavaVM();

}  // namespace bvx::startup
