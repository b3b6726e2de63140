/* Export macros of the driver library (libKalvador). C and C++. */
#ifndef BVX_KALVADOR_API_H
#define BVX_KALVADOR_API_H

#include "CommonApi.h"

#if defined(_WIN32)
#  if defined(BVX_BUILDING_KALVADOR)
#    define BVX_KALVADOR_API __declspec(dllexport)
#  else
#    define BVX_KALVADOR_API __declspec(dllimport)
#  endif
#else
#  define BVX_KALVADOR_API __attribute__((visibility("default")))
#endif

/* Marks a flat (C) function of the driver library, and a stdcall twin (see CommonApi.h). The
 * export check reads these declarations. */
#define BVX_KALVADOR_FLAT BVX_EXTERN_C BVX_KALVADOR_API
#if defined(BVX_BUILDING_KALVADOR) && defined(BVX_TWINS_BY_DEFINITION_FILE)
#  define BVX_KALVADOR_TWIN BVX_EXTERN_C
#else
#  define BVX_KALVADOR_TWIN BVX_KALVADOR_FLAT
#endif

#endif
