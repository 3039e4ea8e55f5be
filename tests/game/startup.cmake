# Restarts: pairs of driver scripts run on one writable folder, so the second sees what the
# first stored (restart/<first>.script then restart/<second>.script).
set(tk_restart_dir ${CMAKE_CURRENT_LIST_DIR}/restart)
set(tk_restart_pairs
    "pick_english:second_start_english"
    "pick_indonesian:second_start_indonesian"
    "leave_unpicked:asks_again")
foreach(pair ${tk_restart_pairs})
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 first)
  list(GET parts 1 second)
  add_test(NAME restart.${first}.${second}
           COMMAND ${CMAKE_COMMAND}
                   -DPROGRAM=$<TARGET_FILE:tarvo-klinik> -DFIRST=${tk_restart_dir}/${first}.script
                   -DSECOND=${tk_restart_dir}/${second}.script -DASSETS=${TK_ASSETS_DIR}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/restart-runs/${first}
                   -P ${tk_restart_dir}/run_twice.cmake)
  set_tests_properties(restart.${first}.${second} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300)
endforeach()
