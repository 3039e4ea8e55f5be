# Clinic restart pairs: two driver scripts on one writable folder (a day finished in part, then
# the next start of the game restores it).
set(tk_clinic_restart_dir ${CMAKE_CURRENT_LIST_DIR}/clinic_restart)
foreach(pair "finish_shinta:same_day")
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 first)
  list(GET parts 1 second)
  add_test(NAME script.clinic_restart.${first}.${second}
           COMMAND ${CMAKE_COMMAND}
                   -DPROGRAM=$<TARGET_FILE:tarvo-klinik> -DFIRST=${tk_clinic_restart_dir}/${first}.script
                   -DSECOND=${tk_clinic_restart_dir}/${second}.script -DASSETS=${TK_ASSETS_DIR}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script-runs/clinic_restart
                   -P ${CMAKE_SOURCE_DIR}/tests/game/restart/run_twice.cmake)
  set_tests_properties(script.clinic_restart.${first}.${second} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300
                                                                           LABELS script)
endforeach()
