# 32-bit Windows (common32.dll, Kalvador32.dll, ...).
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
