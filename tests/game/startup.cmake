# Restarts: pairs of driver scripts run on one writable folder, so the second sees what the
# first stored (restart/<first>.script then restart/<second>.script).
set(tk_restart_dir ${CMAKE_CURRENT_LIST_DIR}/restart)
set(tk_restart_pairs
    "pick_english:second_start_english"
    "pick_indonesian:second_start_indonesian"
    "leave_unpicked:asks_again"
    "parents_music_off:parents_music_back_on")
foreach(pair ${tk_restart_pairs})
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 first)
  list(GET parts 1 second)
  add_test(NAME script.restart.${first}.${second}
           COMMAND ${CMAKE_COMMAND}
                   -DPROGRAM=$<TARGET_FILE:tarvo-klinik> -DFIRST=${tk_restart_dir}/${first}.script
                   -DSECOND=${tk_restart_dir}/${second}.script -DASSETS=${TK_ASSETS_DIR}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/restart-runs/${first}
                   -P ${tk_restart_dir}/run_twice.cmake)
  set_tests_properties(script.restart.${first}.${second} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300
                                                                    LABELS script)
endforeach()

# The desktop host bridge, the command line and the script commands' table, tested apart from the program.
add_executable(desktop_bridge_tests ${CMAKE_CURRENT_LIST_DIR}/host/desktop_bridge_test.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/host/grownup_check_test.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/host/options_test.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/host/links_file_test.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/host/script_help_test.cpp
                                    ${CMAKE_SOURCE_DIR}/host/desktop_bridge.cpp
                                    ${CMAKE_SOURCE_DIR}/host/grownup_check.cpp
                                    ${CMAKE_SOURCE_DIR}/host/link_note.cpp
                                    ${CMAKE_SOURCE_DIR}/host/local_date.cpp
                                    ${CMAKE_SOURCE_DIR}/host/number_words.cpp
                                    ${CMAKE_SOURCE_DIR}/host/options.cpp
                                    ${CMAKE_SOURCE_DIR}/host/links_file.cpp
                                    ${CMAKE_SOURCE_DIR}/host/script.cpp
                                    ${CMAKE_SOURCE_DIR}/host/script_help.cpp)
target_include_directories(desktop_bridge_tests PRIVATE ${CMAKE_SOURCE_DIR}/host ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(desktop_bridge_tests PRIVATE game lantern GTest::gtest GTest::gtest_main)
target_compile_definitions(desktop_bridge_tests PRIVATE TK_TEST_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data"
                                                        TK_ASSETS_DIR="${TK_ASSETS_DIR}" TK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                        TK_INSTALLED_PREFIX="${TK_INSTALLED_PREFIX}")
tk_discover_unit_tests(desktop_bridge_tests host)

# The real window under Xvfb: a first start clicked through to the main menu's place.
tk_window_script_test(NAME window.game_first_start SCRIPT ${CMAKE_CURRENT_LIST_DIR}/window/first_start.sh
                      WORK ${CMAKE_CURRENT_BINARY_DIR}/window-first-start)
