# Test programs. A JVM test hosts one JVM for its whole process (HotSpot cannot be created twice),
# so each JVM test program is one ctest entry; start-up variants get programs of their own.

enable_testing()
include(BvxTestPrograms)

add_custom_target(bvx_nojvm_tests)

# Fails a JVM test on any complaint of the JNI checker (the -Xcheck:jni pass turns it on).
set(BVX_JNI_CHECK_FAILURES "WARNING in native method;FATAL ERROR in native method")

# The environment of a JVM test: the JDK, the stand-in archives, and under ThreadSanitizer the
# suppression of what it reports inside the JVM, which it cannot see into.
set(BVX_JVM_TEST_ENVIRONMENT "JAVA_HOME=${BVX_JAVA_HOME};BVX_HOME=${BVX_HOME_DIR};TZ=UTC")
if(BVX_SANITIZE_THREAD)
  list(APPEND BVX_JVM_TEST_ENVIRONMENT
    "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/bridge/testing/tsan_jvm.supp")
endif()

# bvx_add_test(<name> SOURCES ... [LIBS ...] [JVM] [NO_GTEST_MAIN] [ENV var=value ...]
#              [ENV_MODIFICATION ...] [ARGS ...] [ADDRESS_SPACE_KB <limit>] [FILE_SIZE_LIMIT <bytes>])
# ADDRESS_SPACE_KB runs the program with its address space limited (the shell's ulimit -v),
# FILE_SIZE_LIMIT with the files it writes limited to that size (bvx_file_size_limited).
function(bvx_add_test name)
  cmake_parse_arguments(T "JVM;NO_GTEST_MAIN" "ADDRESS_SPACE_KB;FILE_SIZE_LIMIT" "SOURCES;LIBS;ENV;ENV_MODIFICATION;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  bvx_test_program(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(T_ADDRESS_SPACE_KB)
    add_test(NAME ${name} COMMAND sh -c "ulimit -v ${T_ADDRESS_SPACE_KB} && exec \"$0\" \"$@\""
                                  $<TARGET_FILE:${name}> ${T_ARGS})
  elseif(T_FILE_SIZE_LIMIT)
    bvx_file_size_limited(command ${T_FILE_SIZE_LIMIT} $<TARGET_FILE:${name}> ${T_ARGS})
    add_test(NAME ${name} COMMAND ${command})
  else()
    add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  endif()
  if(T_JVM)
    target_link_libraries(${name} PRIVATE bvx_jvm)
    add_dependencies(${name} bvx_jars)
    set_tests_properties(${name} PROPERTIES
      LABELS jvm
      ENVIRONMENT "${BVX_JVM_TEST_ENVIRONMENT};${T_ENV}"
      FAIL_REGULAR_EXPRESSION "${BVX_JNI_CHECK_FAILURES}")
  else()
    add_dependencies(bvx_nojvm_tests ${name})
    set_tests_properties(${name} PROPERTIES LABELS nojvm ENVIRONMENT "${T_ENV}")
  endif()
  if(T_ENV_MODIFICATION)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${T_ENV_MODIFICATION}")
  endif()
endfunction()

include(BvxExportCheck)
