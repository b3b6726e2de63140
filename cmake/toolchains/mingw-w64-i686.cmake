# 32-bit Windows (common32.dll, Kalvador32.dll, ...).
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
# SSE2 arithmetic, as on x64: the x87 unit keeps extra precision in its registers, which changes
# results (the graph's tick and pixel arithmetic among them).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
