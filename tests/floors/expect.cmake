# Runs the floor check on a small tree and expects its verdict:
#   cmake -DCHECK=<checkfloors.cmake> -DROOT=<tree> -DEXPECT=pass|fail [-DMESSAGES=<text;text>] -P expect.cmake
# A failing verdict must name every one of MESSAGES and no other fault.
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -DFLOORS=${ROOT}/floors.cmake -P ${CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
# CMake breaks long messages into lines; the words are compared without the breaks.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
if(EXPECT STREQUAL "pass")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The check refused ${ROOT}:\n${out}")
  endif()
  return()
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "The check let ${ROOT} pass:\n${out}")
endif()
foreach(m ${MESSAGES})
  string(FIND "${flat}" "${m}" at)
  if(at LESS 0)
    message(FATAL_ERROR "The check did not say \"${m}\":\n${out}")
  endif()
endforeach()
list(LENGTH MESSAGES expected)
string(REGEX MATCH "([0-9]+) fault\\(s\\)" count "${flat}")
if(NOT CMAKE_MATCH_1 EQUAL expected)
  message(FATAL_ERROR "The check found ${CMAKE_MATCH_1} faults instead of ${expected}:\n${out}")
endif()
