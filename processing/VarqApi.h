/* Export macros of the processing library (libVarq). C and C++. */
#ifndef BVX_VARQ_API_H
#define BVX_VARQ_API_H

#include "CommonApi.h"

#if defined(_WIN32)
#  if defined(BVX_BUILDING_VARQ)
#    define BVX_VARQ_API __declspec(dllexport)
#  else
#    define BVX_VARQ_API __declspec(dllimport)
#  endif
#else
#  define BVX_VARQ_API __attribute__((visibility("default")))
#endif

/* Marks a flat (C) function of the processing library, and a stdcall twin (see CommonApi.h). The
 * export check reads these declarations. */
#define BVX_VARQ_FLAT BVX_EXTERN_C BVX_VARQ_API
#if defined(BVX_BUILDING_VARQ) && defined(BVX_TWINS_BY_DEFINITION_FILE)
#  define BVX_VARQ_TWIN BVX_EXTERN_C
#else
#  define BVX_VARQ_TWIN BVX_VARQ_FLAT
#endif

#endif
