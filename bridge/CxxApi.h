/* What the libraries' C++ headers ask of the compiler that a program builds with: C++17. Every C++
 * header includes this one first, so that a program built to an older standard stops at its first
 * such header with this message instead of failing deep inside one. The flat C headers
 * (*_flat.h) do not include it: they compile as C99 and as any C++. */
#ifndef BVX_CXX_API_H
#define BVX_CXX_API_H

#if !defined(__cplusplus) || (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 201703L
#  error "The Bvx C++ headers need C++17: link Bvx::cxx (find_package(Bvx COMPONENTS cxx)) or compile with -std=c++17; the flat C headers (*_flat.h) need no C++ standard"
/* The compiler goes on after an #error; a missing header ends the compilation here. */
#  include <compilation stopped: C++17 needed>
#endif

#include "CommonApi.h"

#endif
