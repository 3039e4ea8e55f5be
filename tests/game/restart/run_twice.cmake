# Runs two driver scripts one after the other on the same writable folder (a first and a second
# start of the game); both must exit 0.
include(${CMAKE_CURRENT_LIST_DIR}/../../scripts/runner/run_driver.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(script ${FIRST} ${SECOND})
  tk_run_driver(${script})
  message("${script}:\n${driver_out}")
  if(NOT driver_status STREQUAL "0")
    message("${driver_err}")
    message(FATAL_ERROR "${script}: exit status ${driver_status}, expected 0")
  endif()
endforeach()
