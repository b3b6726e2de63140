# cmake -DCOMMAND=<program> -DEXPECT=<regex> [-DSAME_AS=<program>] -P RunAndExpect.cmake
# Runs a program and passes when it exits with 0 AND its output matches the regular expression
# (and, with SAME_AS, when another program that exits with 0 prints the same output).
#
# The programs host a JVM, whose own output is sent to standard error: under -Xcheck:jni the JVM
# reports at exit, on standard output, the signal handlers that it finds changed ("Warning: SIGSEGV
# handler modified!" and a table of handlers), written piece by piece while the program's buffered
# output is flushed, so that a line of the program could start after half a line of the report.
# Standard output then holds the program's own output alone, compared as a whole.
cmake_minimum_required(VERSION 3.22)
string(STRIP "$ENV{_JAVA_OPTIONS} -XX:+DisplayVMOutputToStderr" java_options)
set(ENV{_JAVA_OPTIONS} "${java_options}")

execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${COMMAND} exited with ${code}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output of ${COMMAND} does not match: ${EXPECT}")
endif()

if(SAME_AS)
  execute_process(COMMAND ${SAME_AS} OUTPUT_VARIABLE other ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${SAME_AS} exited with ${code}:\n${other}${err}")
  endif()
  if(NOT out STREQUAL other)
    message(FATAL_ERROR "${SAME_AS} prints another output:\n${other}")
  endif()
endif()
