# Runs two driver scripts one after the other on the same writable folder (a first and a second
# start of the game); both must exit 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script ${FIRST} ${SECOND})
  file(STRINGS ${script} flags_line REGEX "^# flags:")
  set(flags "")
  if(flags_line)
    string(REGEX REPLACE "^# flags:[ ]*" "" flags "${flags_line}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
  endif()
  execute_process(COMMAND ${PROGRAM} --headless --script ${script} --data-dir ${WORK}/data
                          --assets ${ASSETS} ${flags}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${script}:\n${out}")
  if(NOT status STREQUAL "0")
    message("${err}")
    message(FATAL_ERROR "${script}: exit status ${status}, expected 0")
  endif()
endforeach()
