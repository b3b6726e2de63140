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

/* Marks a flat (C) function of the runtime. The export check reads these declarations. */
#define BVX_COMMON_FLAT BVX_EXTERN_C BVX_COMMON_API

#endif
