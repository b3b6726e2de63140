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

# bvx_file_size_limited(<variable> <bytes> <command> [args...]): the command run with every file
# that it writes limited to that size, as a full disk stops a write part-way: a write beyond it
# fails (the signal that would end the process instead is ignored).
function(bvx_file_size_limited variable bytes)
  set(${variable} sh -c "trap '' XFSZ && exec prlimit --fsize=${bytes} -- \"$0\" \"$@\"" ${ARGN} PARENT_SCOPE)
endfunction()
