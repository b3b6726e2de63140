#pragma once
// The exported name of a JNI entry point, written around the name that JNI derives:
//   JNIEXPORT jlong JNICALL BVX_JNI_ENTRY(Java_pkg_Class_method)(JNIEnv*, jobject, ...)
// A 32-bit Windows JVM looks an entry point up under its stdcall decoration first
// ("_Java_pkg_Class_method@N"). The compiler names a stdcall symbol "_" + name + "@N" and the
// linker drops one leading underscore when it exports it, so the function carries one underscore
// more there. Everywhere else the name stays as JNI derives it.
#if defined(_WIN32) && !defined(_WIN64)
#  define BVX_JNI_ENTRY(name) _##name
#else
#  define BVX_JNI_ENTRY(name) name
#endif
