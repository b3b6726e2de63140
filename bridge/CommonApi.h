/* Export and calling-convention macros of the bridge runtime (libcommon). C and C++. */
#ifndef BVX_COMMON_API_H
#define BVX_COMMON_API_H

#if defined(_WIN32)
#  if defined(BVX_BUILDING_COMMON)
#    define BVX_COMMON_API __declspec(dllexport)
#  else
#    define BVX_COMMON_API __declspec(dllimport)
#  endif
#else
#  define BVX_COMMON_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#  define BVX_EXTERN_C extern "C"
#  define BVX_NOEXCEPT noexcept
#else
#  define BVX_EXTERN_C
#  define BVX_NOEXCEPT
#endif

/* The stdcall twins of flat functions on Windows. A twin is declared as
 *   BVX_COMMON_FLAT int BVX_STDCALL BVX_STDCALL_NAME(Class_member_stdcall)(...);
 * A 32-bit DLL then exports it decorated, "_Class_member_stdcall@N": the compiler names the symbol
 * "__Class_member_stdcall@N" and the linker drops one leading underscore. A 64-bit DLL exports it
 * undecorated, "Class_member_stdcall": x64 has one calling convention. */
#if defined(_WIN32)
#  define BVX_STDCALL __stdcall
#else
#  define BVX_STDCALL
#endif
#if defined(_WIN32) && !defined(_WIN64)
#  define BVX_STDCALL_NAME(name) _##name
#else
#  define BVX_STDCALL_NAME(name) name
#endif

/* Marks a flat (C) function of the runtime. The export check reads these declarations. */
#define BVX_COMMON_FLAT BVX_EXTERN_C BVX_COMMON_API

#endif
