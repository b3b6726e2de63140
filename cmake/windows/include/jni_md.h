/* The machine-dependent part of the JNI headers for Windows builds. The JDK on the build machine
 * is a Linux one: its jni.h is platform-neutral and is used as it is, but its jni_md.h describes
 * Linux. On Windows `long` is 32 bits in both bitnesses and JNI functions use stdcall. */
#ifndef BVX_WINDOWS_JNI_MD_H
#define BVX_WINDOWS_JNI_MD_H

#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

#endif
