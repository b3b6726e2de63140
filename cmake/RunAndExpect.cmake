# cmake -DCOMMAND=<program> -DEXPECT=<regex> [-DSAME_AS=<program> [-DLINES=<regex>]] -P RunAndExpect.cmake
# Runs a program and passes when it exits with 0 AND its output matches the regular expression
# (and, with SAME_AS, when another program that exits with 0 prints the same output: the same
# lines of those that LINES selects, when it is given).
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${COMMAND} exited with ${code}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output of ${COMMAND} does not match: ${EXPECT}")
endif()

# selected_lines(<text> <result>): the lines of <text> that LINES selects, one per list item.
function(selected_lines text result)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  if(DEFINED LINES)
    list(FILTER lines INCLUDE REGEX "${LINES}")
  endif()
  set(${result} "${lines}" PARENT_SCOPE)
endfunction()

if(SAME_AS)
  execute_process(COMMAND ${SAME_AS} OUTPUT_VARIABLE other ERROR_VARIABLE err RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${SAME_AS} exited with ${code}:\n${other}${err}")
  endif()
  selected_lines("${out}" mine)
  selected_lines("${other}" theirs)
  if(NOT mine STREQUAL theirs)
    message(FATAL_ERROR "${SAME_AS} prints another output:\n${other}")
  endif()
endif()
