# cmake -DCOMMAND=<program> -DEXPECT=<regex> -P RunAndExpect.cmake
# Runs a program and passes when it exits with 0 AND its output matches the regular expression.
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${COMMAND} exited with ${code}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output of ${COMMAND} does not match: ${EXPECT}")
endif()
