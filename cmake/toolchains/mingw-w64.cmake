# Cross-compiling for Windows with Debian's mingw-w64 compilers, in their posix thread model (the
# win32 model has no std::thread). Included by the toolchain file of each bitness, which sets
# CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

set(BVX_MINGW_TRIPLE ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${BVX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BVX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BVX_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BVX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
