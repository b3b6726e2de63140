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

# ---- tests: Windows test programs run under wine64 -----------------------------------------------
#
# Every test program runs through wine with a private prefix inside the build tree; the prefix is
# made once by the fixture test wine_prefix (its first start takes a while; a crashing program
# gets no crash dialog there), so parallel tests never race to make it. These machines execute no
# 32-bit code: the 32-bit build makes no tests.
enable_testing()
add_custom_target(bvx_nojvm_tests)
if(BVX_WINDOWS_BITS EQUAL 32)
  function(bvx_add_test name)
  endfunction()
  function(bvx_add_wine_test name)
  endfunction()
  return()
endif()

find_program(BVX_WINE64 wine64 PATHS /usr/lib/wine REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BVX_WINE64})
set(BVX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(BVX_WINE_ENV "WINEPREFIX=${BVX_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
# No display: a message box under wine then fails at once instead of waiting for a click, and the
# runtime's notices go to standard error. (The window tests bring an X server of their own.)
set(BVX_WINE_ENV_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")

# bvx_make_wine_prefix(<fixture> <environment>): the fixture test that makes the prefix that the
# environment names, once per tree.
function(bvx_make_wine_prefix fixture environment)
  get_property(made GLOBAL PROPERTY BVX_WINE_PREFIXES)
  if(fixture IN_LIST made)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY BVX_WINE_PREFIXES ${fixture})
  add_test(NAME ${fixture}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/windows/wine_prefix.sh ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(${fixture} PROPERTIES FIXTURES_SETUP ${fixture} ENVIRONMENT "${environment}"
    LABELS wine TIMEOUT 300)
  set_tests_properties(${fixture} PROPERTIES ENVIRONMENT_MODIFICATION "${BVX_WINE_ENV_MODIFICATION}")
endfunction()
bvx_make_wine_prefix(wine_prefix "${BVX_WINE_ENV}")

find_program(BVX_XVFB_RUN xvfb-run REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# GoogleTest from the sources that Debian's libgtest-dev ships, built for this target.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
# (It defines the GTest:: targets that the Linux build finds installed.)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# bvx_add_wine_test(<name> COMMAND <command> [args...] [GTEST] [DISPLAY] [ENV var=value ...]
#                   [TIMEOUT seconds]): a test of Windows programs under wine with the private
# prefix. A test program named by its target runs through wine by itself; a command that starts
# one names wine as ${CMAKE_CROSSCOMPILING_EMULATOR}. GTEST: judged by what the test runner
# prints, never by wine's exit status (a program that crashed can end with status 0). DISPLAY: on
# an X server of its own, in a prefix of its own (wine's desktop, which a prefix shares, belongs
# to one display), one such test at a time.
function(bvx_add_wine_test name)
  cmake_parse_arguments(T "GTEST;DISPLAY" "TIMEOUT" "COMMAND;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(command ${T_COMMAND})
  set(labels wine)
  set(prefix wine_prefix)
  set(environment "${BVX_WINE_ENV}")
  if(T_DISPLAY)
    set(command ${BVX_XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${command})
    list(APPEND labels ui)
    set(prefix wine_prefix_display)
    string(REPLACE "${BVX_WINEPREFIX}" "${BVX_WINEPREFIX}-display" environment "${environment}")
    bvx_make_wine_prefix(${prefix} "${environment}")
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" FIXTURES_REQUIRED ${prefix}
    ENVIRONMENT "${environment};${T_ENV}" TIMEOUT ${T_TIMEOUT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${BVX_WINE_ENV_MODIFICATION}")
  if(T_GTEST)
    set_tests_properties(${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]" FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
  endif()
  if(T_DISPLAY)
    # The longest tests: started first, so that the others run beside them.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK wine_display COST 1000)
  endif()
endfunction()

# bvx_add_test(<name> SOURCES ... [LIBS ...] [NO_GTEST_MAIN] [ENV var=value ...] [ARGS ...]): the
# Windows form of the Linux function. Tests that need a JVM (JVM) are not made here.
function(bvx_add_test name)
  cmake_parse_arguments(T "JVM;NO_GTEST_MAIN" "" "SOURCES;LIBS;ENV;ENV_MODIFICATION;ARGS" ${ARGN})
  if(T_JVM)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  set(judged_by_output)
  if(NOT T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(judged_by_output GTEST)
  endif()
  add_dependencies(bvx_nojvm_tests ${name})
  bvx_add_wine_test(${name} ${judged_by_output} COMMAND ${name} ${T_ARGS} ENV ${T_ENV})
endfunction()
