# 64-bit Windows (common64.dll, Kalvador64.dll, ...).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
