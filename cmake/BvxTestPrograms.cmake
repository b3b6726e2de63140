# bvx_test_program(<target>): a test program is compiled without optimisation. Its work happens in
# the code under test, which keeps the build's own flags, while its own sources (GoogleTest's
# macros over tables of cases) took twice as long to compile at -O2 as at -O0.
function(bvx_test_program target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()
