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

# A 32-bit program may use all the 4 GB of address space that 64-bit Windows gives it, not only the
# lower 2 GB: a copy of the largest curve alone needs some 900 MB while its text is made, and the
# program's pointers are no numbers that a high address would make negative. (A 64-bit program is
# so by default.) bvx_check_large_address_aware() checks every program of the tree.
if(BVX_WINDOWS_BITS EQUAL 32)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,--large-address-aware")
endif()

# The executable targets of the folder and of the folders below it.
function(bvx_executables_below folder result)
  set(found)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below ${folders})
    bvx_executables_below(${below} more)
    list(APPEND found ${more})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# bvx_check_large_address_aware(): a test that every program the tree builds is large-address-aware,
# read from the programs' headers; called once every folder is added. It runs among the checks of
# what the trees built (label library), which need no wine: also where the 32-bit programs run in a
# virtual machine, and where the 32-bit tree leaves Sorvanta.exe out, on its test programs.
function(bvx_check_large_address_aware)
  bvx_executables_below(${PROJECT_SOURCE_DIR} programs)
  list(TRANSFORM programs PREPEND "$<TARGET_FILE:")
  list(TRANSFORM programs APPEND ">")
  add_test(NAME windows_programs_large_address_aware
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} "-DPROGRAMS=${programs}"
            -P ${PROJECT_SOURCE_DIR}/cmake/windows/CheckLargeAddressAware.cmake)
  set_tests_properties(windows_programs_large_address_aware PROPERTIES LABELS library)
endfunction()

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

# bvx_windows_flat_functions(<target> MACRO <flat macro> HEADERS <flat headers...>): the DLL's flat
# functions are those that the headers declare with the macro (and its twin macro); the target
# keeps both for the tests (BVX_FLAT_MACRO, BVX_FLAT_HEADERS). A 32-bit DLL exports the stdcall
# twins under their decorated names ("_Class_member_stdcall@N") through a definition file written
# from the declarations, and its import library gains members that resolve each plain name to
# that export (CommonApi.h); a 64-bit DLL exports the plain names themselves.
function(bvx_windows_flat_functions target)
  cmake_parse_arguments(F "" "MACRO" "HEADERS" ${ARGN})
  set_target_properties(${target} PROPERTIES BVX_FLAT_MACRO ${F_MACRO} BVX_FLAT_HEADERS "${F_HEADERS}")
  if(NOT BVX_WINDOWS_BITS EQUAL 32)
    return()
  endif()
  set(tool ${PROJECT_SOURCE_DIR}/tools/twin_definition_file.py)
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${target}_twins.def)
  set(imports ${CMAKE_CURRENT_BINARY_DIR}/${target}_twin_imports.def)
  add_custom_command(OUTPUT ${exports} ${imports}
    COMMAND ${Python3_EXECUTABLE} ${tool} --macro ${F_MACRO} --dll ${target}${BVX_WINDOWS_BITS}.dll
            --exports ${exports} --imports ${imports} ${F_HEADERS}
    DEPENDS ${tool} ${PROJECT_SOURCE_DIR}/tools/flat_declarations.py ${F_HEADERS}
    COMMENT "Listing the stdcall twins of ${target} for the linker"
    VERBATIM)
  target_sources(${target} PRIVATE ${exports})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDLLTOOL=${CMAKE_DLLTOOL} -DAR=${CMAKE_AR} -DIMPORTS=${imports}
            -DLIBRARY=$<TARGET_LINKER_FILE:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/windows/AddTwinImports.cmake
    VERBATIM)
endfunction()

# ---- tests: Windows test programs run under wine --------------------------------------------------
#
# Every test program runs through wine: BVX_WINE, wine's 32-bit loader in the 32-bit tree (Debian's
# wine32, architecture i386) and wine64 in the 64-bit one, set as the emulator of the programs
# that the tree builds. The tests share a private prefix, BVX_WINEPREFIX (inside the build tree
# unless given: scripts/build-windows.sh gives both trees the same one, so run one tree's tests at
# a time). The prefix is a 64-bit one, which runs the programs of both bitnesses; it is made once
# by the fixture test wine_prefix (its first start takes a while; a program that crashes there
# gets no crash dialog), so parallel tests never race to make it. A machine whose kernel refuses 32-bit code runs none of the 32-bit tree's programs: its
# fixture fails, and every test that needs it is not run.
enable_testing()
include(BvxTestPrograms)
add_custom_target(bvx_nojvm_tests)

find_program(BVX_WINE64 wine64 PATHS /usr/lib/wine REQUIRED NO_CMAKE_FIND_ROOT_PATH)
if(BVX_WINDOWS_BITS EQUAL 32)
  find_program(BVX_WINE wine PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED NO_CMAKE_FIND_ROOT_PATH)
else()
  set(BVX_WINE ${BVX_WINE64})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${BVX_WINE})
find_program(BVX_WINESERVER wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(BVX_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "The wine prefix of the tests")
# Under emulation (the 32-bit tree in scripts/vm32.sh's virtual machine) every wine test takes
# several times as long: scripts/build-windows.sh gives such a tree that factor for its time-outs.
set(BVX_WINE_TIMEOUT_FACTOR 1 CACHE STRING "What the wine tests' time-outs are multiplied by")
set(BVX_WINE_ENV "WINEPREFIX=${BVX_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
# No display: a message box under wine then fails at once instead of waiting for a click, and the
# runtime's notices go to standard error. (The window tests bring an X server of their own.)
set(BVX_WINE_ENV_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")

# bvx_add_wine_prefix(<fixture> ENV <environment naming the prefix> [SIDE_BY_SIDE] [MANAGED]): the
# fixture of the tests that run in that prefix, made once however many tests ask for it: the prefix
# made or brought up to date (cmake/windows/wine_prefix.sh; MANAGED: its windows are a window
# manager's to look after), and in the 32-bit tree a start of wine's 32-bit loader, which fails
# where the kernel refuses 32-bit code ("Exec format error").
# SIDE_BY_SIDE: its tests run side by side, and the fixture starts the prefix's wine server and
# system programs before them, away from their output, and its cleanup stops them
# (cmake/windows/wine_server.sh; <fixture>_server.log in the tree takes what they print). The
# tests of a prefix without it run one at a time, each with a server of its own.
function(bvx_add_wine_prefix fixture)
  cmake_parse_arguments(P "SIDE_BY_SIDE;MANAGED" "" "ENV" ${ARGN})
  get_property(made GLOBAL PROPERTY BVX_WINE_PREFIXES)
  if(fixture IN_LIST made)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY BVX_WINE_PREFIXES ${fixture})
  set(made_as)
  if(P_MANAGED)
    set(made_as managed)
  endif()
  add_test(NAME ${fixture} COMMAND ${PROJECT_SOURCE_DIR}/cmake/windows/wine_prefix.sh ${BVX_WINE64} ${made_as})
  set(setup ${fixture})
  if(BVX_WINDOWS_BITS EQUAL 32)
    add_test(NAME ${fixture}_32bit COMMAND ${BVX_WINE} --version)
    list(APPEND setup ${fixture}_32bit)
  endif()
  set(cleanup)
  if(P_SIDE_BY_SIDE)
    set(server ${PROJECT_SOURCE_DIR}/cmake/windows/wine_server.sh)
    set(log ${CMAKE_BINARY_DIR}/${fixture}_server.log)
    add_test(NAME ${fixture}_server COMMAND ${server} start ${BVX_WINE64} ${BVX_WINESERVER} ${log})
    set_tests_properties(${fixture}_server PROPERTIES DEPENDS "${setup}")
    list(APPEND setup ${fixture}_server)
    set(cleanup ${fixture}_server_stop)
    add_test(NAME ${cleanup} COMMAND ${server} stop ${BVX_WINESERVER} ${log})
    set_tests_properties(${cleanup} PROPERTIES FIXTURES_CLEANUP ${fixture})
  endif()
  set_tests_properties(${setup} PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${setup} ${cleanup} PROPERTIES ENVIRONMENT "${P_ENV}"
    ENVIRONMENT_MODIFICATION "${BVX_WINE_ENV_MODIFICATION}" LABELS wine)
  math(EXPR timeout "300 * ${BVX_WINE_TIMEOUT_FACTOR}")
  set_tests_properties(${setup} ${cleanup} PROPERTIES TIMEOUT ${timeout})
endfunction()
bvx_add_wine_prefix(wine_prefix ENV "${BVX_WINE_ENV}" SIDE_BY_SIDE)

find_program(BVX_XVFB Xvfb REQUIRED NO_CMAKE_FIND_ROOT_PATH)

# The tests whose 32-bit form differs most from the 64-bit one, labelled wine32_first: the DLL
# calls and the stdcall twins, the value types, the serial and USB libraries, the start-up's
# registry cases, the program's start and the .NET assemblies, which are 32-bit only. A CI that
# cannot wait for the whole 32-bit tree under emulation runs these (scripts/test-windows.sh
# --vm-subset).
set(BVX_WINE32_FIRST_TESTS windows_dlls_test values_test quorrel_win32_test fennock_win32_test
    startup_windows_registry_test sorvanta_ui_windows_start dotnet_nojvm_test)

# bvx_add_wine_test(<name> COMMAND <command> [args...] [GTEST] [DISPLAY] [WINDOW_MANAGER]
#                   [OWN_PREFIX folder] [ENV var=value ...] [TIMEOUT seconds]): a test of Windows
# programs under wine with the private prefix. A test program named by its target runs through
# wine by itself; a command that starts one names wine as ${CMAKE_CROSSCOMPILING_EMULATOR}. GTEST:
# judged by what the test runner prints, never by wine's exit status (a program that crashed can
# end with status 0). DISPLAY: on an X server of its own, in a prefix of its own (wine's desktop,
# which a prefix shares, belongs to one display), one such test at a time. WINDOW_MANAGER (with
# DISPLAY): for a test that starts a window manager on its X server, in a prefix of its own whose
# windows the window manager looks after. OWN_PREFIX: in that prefix, which the test makes
# itself, so beside the other tests (with DISPLAY too).
function(bvx_add_wine_test name)
  cmake_parse_arguments(T "GTEST;DISPLAY;WINDOW_MANAGER" "TIMEOUT;OWN_PREFIX" "COMMAND;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${BVX_WINE_TIMEOUT_FACTOR}")
  set(command ${T_COMMAND})
  set(labels wine)
  set(prefix wine_prefix)
  set(environment "${BVX_WINE_ENV}")
  if(T_DISPLAY)
    # Started once the server takes clients (app/ui/tests/on_x_server.sh); the server's own
    # messages go to <test>.xvfb.log.
    set(command ${PROJECT_SOURCE_DIR}/app/ui/tests/on_x_server.sh ${CMAKE_CURRENT_BINARY_DIR}/${name}.xvfb.log
        ${command})
    list(APPEND labels ui)
    if(T_WINDOW_MANAGER)
      # A test that starts a window manager has a prefix of its own, whose windows it looks after.
      set(prefix wine_prefix_managed)
      string(REPLACE "${BVX_WINEPREFIX}" "${BVX_WINEPREFIX}-managed" environment "${environment}")
      bvx_add_wine_prefix(${prefix} ENV "${environment}" MANAGED)
    elseif(NOT T_OWN_PREFIX)
      set(prefix wine_prefix_display)
      string(REPLACE "${BVX_WINEPREFIX}" "${BVX_WINEPREFIX}-display" environment "${environment}")
      bvx_add_wine_prefix(${prefix} ENV "${environment}")
    endif()
  endif()
  if(T_OWN_PREFIX)
    # The fixture of the private prefix stays required: in the 32-bit tree it tells whether 32-bit
    # programs run at all.
    string(REPLACE "${BVX_WINEPREFIX}" "${T_OWN_PREFIX}" environment "${environment}")
  endif()
  if(name IN_LIST BVX_WINE32_FIRST_TESTS)
    list(APPEND labels wine32_first)
  endif()
  if(T_GTEST)
    # ctest fails a test that a signal ended, whatever it printed, and wine's server ends with
    # SIGKILL a program that has ended for Windows but whose Linux process has not left within
    # a moment (on a busy machine, after the runner printed its verdict): through sh the signal
    # becomes an exit status, which the output overrules. (A program named by its target is
    # named by its file there, with wine before it.)
    list(GET command 0 program)
    if(TARGET ${program})
      list(POP_FRONT command)
      list(PREPEND command ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${program}>)
    endif()
    set(command sh -c "\"$@\" || echo \"wine's exit status: $?\"" sh ${command})
  endif()
  add_test(NAME ${name} COMMAND ${command})
  # The test's own time limits grow as its time-out does (app/ui/tests/real_input.py).
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" FIXTURES_REQUIRED ${prefix}
    ENVIRONMENT "${environment};BVX_TIME_FACTOR=${BVX_WINE_TIMEOUT_FACTOR};${T_ENV}" TIMEOUT ${T_TIMEOUT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${BVX_WINE_ENV_MODIFICATION}")
  if(T_GTEST)
    set_tests_properties(${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]" FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
  endif()
  if(T_DISPLAY)
    # The longest tests: started first, so that the others run beside them.
    set_tests_properties(${name} PROPERTIES COST 1000)
    if(NOT T_OWN_PREFIX)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${prefix})
    endif()
  endif()
endfunction()

# bvx_add_test(<name> SOURCES ... [LIBS ...] [NO_GTEST_MAIN] [ENV var=value ...] [ARGS ...]
#              [FILE_SIZE_LIMIT <bytes>]): the Windows form of the Linux function. Tests that need a
# JVM (JVM) are not made here.
function(bvx_add_test name)
  cmake_parse_arguments(T "JVM;NO_GTEST_MAIN" "FILE_SIZE_LIMIT" "SOURCES;LIBS;ENV;ENV_MODIFICATION;ARGS" ${ARGN})
  if(T_JVM)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  bvx_test_program(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  set(judged_by_output)
  if(NOT T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(judged_by_output GTEST)
  endif()
  add_dependencies(bvx_nojvm_tests ${name})
  set(command ${name} ${T_ARGS})
  if(T_FILE_SIZE_LIMIT)
    # The prefix's server is started first, without the limit, unless it runs already: a server
    # that the limited program started would carry the limit to the tests that run beside it in
    # the same prefix, and it changes files for them (a file's size, under Windows set by the
    # program, is set by the server). Windows knows no file-size limit, which here stands for a
    # full disk: its signal, which would end wine's process and which no Windows program can
    # ignore itself, is ignored.
    bvx_file_size_limited(command ${T_FILE_SIZE_LIMIT} SIGNAL_IGNORED ${CMAKE_CROSSCOMPILING_EMULATOR}
                          $<TARGET_FILE:${name}> ${T_ARGS})
    set(command sh -c "\"$0\" -p5 2>/dev/null || : && exec \"$@\"" ${BVX_WINESERVER} ${command})
  endif()
  bvx_add_wine_test(${name} ${judged_by_output} COMMAND ${command} ENV ${T_ENV})
endfunction()
