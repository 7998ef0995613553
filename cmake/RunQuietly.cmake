# Runs a command and keeps its output out of the build's: cmake -P RunQuietly.cmake -- COMMAND [ARGS...].
# The output is shown only when the command fails, so a build that works prints one line
# for the step, and one that does not shows why.
set(command "")
set(shown "")
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE 0 ${last})
  if(seen_separator)
    # A ";" inside an argument stays in it rather than splitting the list.
    string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${i}}")
    list(APPEND command "${argument}")
    string(APPEND shown " ${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "RunQuietly.cmake: no command after --")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${shown}\nfailed (${status}):\n${output}")
endif()
