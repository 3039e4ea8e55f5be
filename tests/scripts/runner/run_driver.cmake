# Shared by the driver-script runners (cmake -P with PROGRAM, ASSETS and WORK set): one headless
# run of a script on the writable folder WORK/data, plus the flags of the script's "# flags:" line
# (@SCRIPTS@ in them is tests/scripts).

get_filename_component(tk_scripts_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# tk_run_driver(SCRIPT): sets driver_status, driver_out and driver_err in the caller's scope.
function(tk_run_driver script)
  file(STRINGS ${script} flags_line REGEX "^# flags:")
  set(flags "")
  if(flags_line)
    string(REGEX REPLACE "^# flags:[ ]*" "" flags "${flags_line}")
    string(REPLACE "@SCRIPTS@" "${tk_scripts_dir}" flags "${flags}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
  endif()
  execute_process(COMMAND ${PROGRAM} --headless --script ${script} --data-dir ${WORK}/data
                          --assets ${ASSETS} ${flags}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(driver_status "${status}" PARENT_SCOPE)
  set(driver_out "${out}" PARENT_SCOPE)
  set(driver_err "${err}" PARENT_SCOPE)
endfunction()
