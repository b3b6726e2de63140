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

/* The stdcall twins of flat functions on Windows, declared under their plain names:
 *   BVX_COMMON_TWIN int BVX_STDCALL Class_member_stdcall(...);
 * Callers of both bitnesses call a twin by that name. A 64-bit DLL exports it so (x64 has one
 * calling convention). A 32-bit DLL exports it decorated, "_Class_member_stdcall@N" with the bytes
 * of its arguments, through a definition file made from these declarations; its import library
 * maps the plain name to that export, for callers that import it ("__imp__Class_member_stdcall@N")
 * and callers that link it directly alike. The declarations of a 32-bit DLL's own build export
 * nothing themselves, or the DLL would also export the compiler's "Class_member_stdcall@N". */
#if defined(_WIN32)
#  define BVX_STDCALL __stdcall
#else
#  define BVX_STDCALL
#endif
#if defined(_WIN32) && !defined(_WIN64)
#  define BVX_TWINS_BY_DEFINITION_FILE 1
#endif

/* Marks a flat (C) function of the runtime, and a stdcall twin. The export check reads these
 * declarations. */
#define BVX_COMMON_FLAT BVX_EXTERN_C BVX_COMMON_API
#if defined(BVX_BUILDING_COMMON) && defined(BVX_TWINS_BY_DEFINITION_FILE)
#  define BVX_COMMON_TWIN BVX_EXTERN_C
#else
#  define BVX_COMMON_TWIN BVX_COMMON_FLAT
#endif

#endif
