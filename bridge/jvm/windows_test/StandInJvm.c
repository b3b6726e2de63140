/* A stand-in "jvm.dll" for the tests of the Windows start-up (no Windows VM exists on the build
 * machines). It exports the invocation functions, writes what it is given into the file that
 * BVX_STANDIN_RECORD names (one line per call or option), and answers as the test asks:
 *   BVX_STANDIN_EXISTING=1        the process already holds a VM before anyone creates one;
 *   BVX_STANDIN_CREATE_RESULT=N   creation returns N (negative: it fails and makes no VM).
 * A created or existing VM is a minimal JavaVM, enough for the bridge's start-up, which calls no
 * function of its JNIEnv. On x64, where the caller removes the arguments, every JNIEnv function
 * answers 0 (null, false, JNI_OK); in a 32-bit process each JNI function takes its own arguments
 * off the stack, so no one function can stand for them all: a call is recorded and ends the
 * process. */

/* The invocation functions are defined here, not imported. */
#define _JNI_IMPLEMENTATION_
#include <jni.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void record(const char* format, const char* text, long number) {
    const char* path = getenv("BVX_STANDIN_RECORD");
    if (!path || !*path) return;
    FILE* file = fopen(path, "ab");
    if (!file) return;
    if (text)
        fprintf(file, format, text);
    else
        fprintf(file, format, number);
    fclose(file);
}

#if defined(_WIN64)
static void* answerNothing(void) { return NULL; }
#else
static void JNICALL answerNothing(void) {
    record("a JNIEnv function was called\n", NULL, 0);
    abort();
}
#endif

static struct JNINativeInterface_ environmentFunctions;
static JNIEnv environment = &environmentFunctions;
static __thread int threadAttached;
static int created;
static int destroyed;

static int vmExists(void) {
    const char* existing = getenv("BVX_STANDIN_EXISTING");
    return !destroyed && (created || (existing && strcmp(existing, "1") == 0));
}

static void fillEnvironment(void) {
    void** slot = (void**)&environmentFunctions;
    size_t count = sizeof environmentFunctions / sizeof(void*);
    for (size_t i = 0; i < count; ++i) slot[i] = (void*)answerNothing;
}

static jint JNICALL destroyJavaVM(JavaVM* vm) {
    (void)vm;
    record("DestroyJavaVM\n", NULL, 0);
    destroyed = 1;
    threadAttached = 0;
    return JNI_OK;
}

static jint JNICALL attachCurrentThread(JavaVM* vm, void** env, void* args) {
    (void)vm;
    record("AttachCurrentThread args=%s\n", args ? "given" : "null", 0);
    fillEnvironment();
    threadAttached = 1;
    *env = &environment;
    return JNI_OK;
}

static jint JNICALL detachCurrentThread(JavaVM* vm) {
    (void)vm;
    record("DetachCurrentThread\n", NULL, 0);
    threadAttached = 0;
    return JNI_OK;
}

static jint JNICALL getEnv(JavaVM* vm, void** env, jint version) {
    (void)vm;
    (void)version;
    *env = threadAttached ? &environment : NULL;
    return threadAttached ? JNI_OK : JNI_EDETACHED;
}

static struct JNIInvokeInterface_ vmFunctions = {
    NULL, NULL, NULL, destroyJavaVM, attachCurrentThread, detachCurrentThread, getEnv, attachCurrentThread,
};
static JavaVM virtualMachine = &vmFunctions;

JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* args) {
    (void)args;
    return JNI_ERR;
}

JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vms, jsize room, jsize* count) {
    record("JNI_GetCreatedJavaVMs room=%ld\n", NULL, (long)room);
    jsize n = vmExists() ? 1 : 0;
    if (n && room > 0) vms[0] = &virtualMachine;
    if (count) *count = n;
    return JNI_OK;
}

JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** vm, void** env, void* arguments) {
    JavaVMInitArgs* args = (JavaVMInitArgs*)arguments;
    record("JNI_CreateJavaVM version=0x%08lx\n", NULL, (long)args->version);
    record("ignoreUnrecognized=%ld\n", NULL, (long)args->ignoreUnrecognized);
    record("nOptions=%ld\n", NULL, (long)args->nOptions);
    for (jint i = 0; i < args->nOptions; ++i) {
        record("option=%s\n", args->options[i].optionString, 0);
        if (args->options[i].extraInfo) record("extraInfo of option %ld given\n", NULL, (long)i);
    }
    const char* result = getenv("BVX_STANDIN_CREATE_RESULT");
    if (result && atol(result) < 0) {
        *vm = NULL;
        *env = NULL;
        return (jint)atol(result);
    }
    fillEnvironment();
    created = 1;
    destroyed = 0;
    threadAttached = 1;
    *vm = &virtualMachine;
    *env = &environment;
    return JNI_OK;
}
