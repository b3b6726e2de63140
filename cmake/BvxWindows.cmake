# The Windows cross-builds (scripts/build-windows.sh): the deliverable DLLs named by bitness
# (common32.dll, Kalvador64.dll, ...) with their import libraries, and the test programs that
# wine runs. No Java is compiled here: the Linux build makes the stand-in archives.

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(BVX_WINDOWS_BITS 64)
else()
  set(BVX_WINDOWS_BITS 32)
endif()

# DLLs, import libraries and test programs of one bitness in one folder (OUTDIR/win32, OUTDIR/win64).
set(BVX_WINDOWS_OUTPUT_DIR ${CMAKE_BINARY_DIR}/win${BVX_WINDOWS_BITS} CACHE PATH "Where the DLLs go")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${BVX_WINDOWS_OUTPUT_DIR})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${BVX_WINDOWS_OUTPUT_DIR})

# The compiler's runtime (libgcc, libstdc++, winpthread) is linked into every DLL and program, so
# each needs only Windows system DLLs and the project's own.
add_link_options(-static)

# JNI: the build machine's JDK headers are platform-neutral except jni_md.h, which a Windows
# build takes from cmake/windows/include instead.
if(DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/include/jni.h")
  set(BVX_JAVA_HOME "$ENV{JAVA_HOME}")
else()
  find_program(BVX_JAVAC javac REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  file(REAL_PATH "${BVX_JAVAC}" _javac)
  get_filename_component(_bin "${_javac}" DIRECTORY)
  get_filename_component(BVX_JAVA_HOME "${_bin}" DIRECTORY)
endif()
add_library(bvx_jni_headers INTERFACE)
target_include_directories(bvx_jni_headers SYSTEM BEFORE INTERFACE
  ${PROJECT_SOURCE_DIR}/cmake/windows/include ${BVX_JAVA_HOME}/include)

# Java stand-in sources have nowhere to go in this build.
function(bvx_jar_sources jar)
endfunction()

# bvx_windows_dll(<target>...): names each DLL by its bitness, import library beside it.
function(bvx_windows_dll)
  foreach(target ${ARGN})
    set_target_properties(${target} PROPERTIES
      PREFIX "" OUTPUT_NAME ${target}${BVX_WINDOWS_BITS}
      IMPORT_PREFIX "" IMPORT_SUFFIX ".lib")
  endforeach()
endfunction()

# bvx_windows_twin_exports(<target> MACRO <flat macro> HEADERS <flat headers...>): a 32-bit DLL
# exports the stdcall twins that the headers declare under their decorated names
# ("_Class_member_stdcall@N") through a definition file written from the declarations, and its
# import library maps each plain name to that export (CommonApi.h). A 64-bit DLL exports the
# plain names themselves: nothing to do.
function(bvx_windows_twin_exports target)
  cmake_parse_arguments(T "" "MACRO" "HEADERS" ${ARGN})
  if(NOT BVX_WINDOWS_BITS EQUAL 32)
    return()
  endif()
  set(tool ${PROJECT_SOURCE_DIR}/tools/twin_definition_file.py)
  set(definitions ${CMAKE_CURRENT_BINARY_DIR}/${target}_twins.def)
  add_custom_command(OUTPUT ${definitions}
    COMMAND ${Python3_EXECUTABLE} ${tool} --macro ${T_MACRO} --output ${definitions} ${T_HEADERS}
    DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/tools/flat_declarations.py ${T_HEADERS}
    COMMENT "Listing the stdcall twins of ${target} for the linker"
    VERBATIM)
  target_sources(${target} PRIVATE ${definitions})
endfunction()

# ---- tests: Windows test programs run under wine64 -----------------------------------------------
#
# Every test program runs through wine with a private prefix inside the build tree; the prefix is
# made once by the fixture test wine_prefix (its first start takes a while), so parallel tests
# never race to make it. These machines execute no 32-bit code: the 32-bit build makes no tests.
enable_testing()
add_custom_target(bvx_nojvm_tests)
if(BVX_WINDOWS_BITS EQUAL 32)
  function(bvx_add_test name)
  endfunction()
  return()
endif()

find_program(BVX_WINE64 wine64 PATHS /usr/lib/wine REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BVX_WINE64})
set(BVX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(BVX_WINE_ENV "WINEPREFIX=${BVX_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
# No display: a message box under wine then fails at once instead of waiting for a click, and the
# runtime's notices go to standard error.
set(BVX_WINE_ENV_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
add_test(NAME wine_prefix COMMAND ${BVX_WINE64} wineboot --init)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix ENVIRONMENT "${BVX_WINE_ENV}"
  LABELS wine TIMEOUT 300)
set_tests_properties(wine_prefix PROPERTIES ENVIRONMENT_MODIFICATION "${BVX_WINE_ENV_MODIFICATION}")

# GoogleTest from the sources that Debian's libgtest-dev ships, built for this target.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
# (It defines the GTest:: targets that the Linux build finds installed.)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# bvx_add_test(<name> SOURCES ... [LIBS ...] [NO_GTEST_MAIN] [ENV var=value ...] [ARGS ...]): the
# Windows form of the Linux function. Tests that need a JVM (JVM) are not made here.
function(bvx_add_test name)
  cmake_parse_arguments(T "JVM;NO_GTEST_MAIN" "" "SOURCES;LIBS;ENV;ENV_MODIFICATION;ARGS" ${ARGN})
  if(T_JVM)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  add_dependencies(bvx_nojvm_tests ${name})
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  set_tests_properties(${name} PROPERTIES LABELS wine FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "${BVX_WINE_ENV};${T_ENV}" TIMEOUT 300)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${BVX_WINE_ENV_MODIFICATION}")
endfunction()
