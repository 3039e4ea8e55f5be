# Driver scripts: each tests/scripts/*.script runs the headless game and must exit 0; scripts in
# exit1/ and exit2/ must exit 1 or 2, and their first "# expect-output: TEXT" line must appear in
# the output. Every run gets a fresh writable folder.
file(GLOB tk_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script
                                       ${CMAKE_CURRENT_LIST_DIR}/exit1/*.script
                                       ${CMAKE_CURRENT_LIST_DIR}/exit2/*.script)
foreach(script ${tk_scripts})
  get_filename_component(stem ${script} NAME_WE)
  get_filename_component(dir ${script} DIRECTORY)
  get_filename_component(dir ${dir} NAME)
  set(expected 0)
  if(dir STREQUAL "exit1" OR dir STREQUAL "exit2")
    string(SUBSTRING ${dir} 4 1 expected)
    set(stem "${dir}.${stem}")
  endif()
  add_test(NAME script.${stem}
           COMMAND ${CMAKE_COMMAND}
                   -DPROGRAM=$<TARGET_FILE:tarvo-klinik> -DSCRIPT=${script} -DEXPECTED=${expected}
                   -DASSETS=${TK_ASSETS_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script-runs/${stem}
                   -P ${CMAKE_CURRENT_LIST_DIR}/runner/run_script.cmake)
  set_tests_properties(script.${stem} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300 LABELS script)
endforeach()
