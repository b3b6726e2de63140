# 32-bit x86 Linux (libcommon.so, libKalvador.so, ... as i386 ELF), with Debian's i686 cross
# compiler (g++-i686-linux-gnu). The programs run natively on a kernel that runs 32-bit code, on
# Debian's i386 libraries and Java runtime.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# SSE2 arithmetic, as on x86-64: the x87 unit keeps extra precision in its registers, which changes
# results (the graph's tick and pixel arithmetic among them).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# Libraries of the target only: the host's (x86-64) ones would not link.
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu /usr/lib/i386-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
