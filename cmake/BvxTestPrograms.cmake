# What every test program is built with, in the Linux and the Windows builds.

# GoogleTest: the installed libraries in a native build; in a cross build the sources that
# Debian's libgtest-dev ships, built for the target (the installed libraries are the host's), with
# the GTest:: targets that find_package gives.
if(CMAKE_CROSSCOMPILING)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# bvx_test_program(<target>): a test program is compiled without optimisation. Its work happens in
# the code under test, which keeps the build's own flags, while its own sources (GoogleTest's
# macros over tables of cases) took twice as long to compile at -O2 as at -O0.
function(bvx_test_program target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# bvx_file_size_limited(<variable> <bytes> [SIGNAL_IGNORED] <command> [args...]): the command run
# with every file that it writes limited to that size, as a full disk stops a write part-way, and
# with the signal of a write beyond it left to its default action, as a user's shell leaves it: the
# test program itself, as the program does, makes such a write fail instead of ending it.
# SIGNAL_IGNORED: the signal ignored instead, for a command that cannot ignore it itself.
function(bvx_file_size_limited variable bytes)
  cmake_parse_arguments(T "SIGNAL_IGNORED" "" "" ${ARGN})
  set(action --default-signal=XFSZ)
  if(T_SIGNAL_IGNORED)
    set(action --ignore-signal=XFSZ)
  endif()
  set(${variable} env ${action} prlimit --fsize=${bytes} -- ${T_UNPARSED_ARGUMENTS} PARENT_SCOPE)
endfunction()
