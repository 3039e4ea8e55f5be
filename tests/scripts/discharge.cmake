# Whole treatment visits steered through the driver by <visit>_visit.py, which reads each dump
# and finds what to touch by image name. Eye discharge: both languages, both orders, 16:9,
# half-size art. tk_add_visit_runs serves the other treatments' visits too (irritation.cmake).
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "python3 not found: the treatment visit scripts are not run")
  return()
endif()
# tk_add_visit_runs(visit "name=flags" ...): one ctest script.<visit>_visit.<name> per run.
function(tk_add_visit_runs visit)
  foreach(run ${ARGN})
    string(FIND "${run}" "=" at)
    string(SUBSTRING "${run}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${run}" ${at} -1 flags)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    add_test(NAME script.${visit}_visit.${name}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/steering/${visit}_visit.py
                     $<TARGET_FILE:tarvo-klinik> ${TK_ASSETS_DIR}
                     ${CMAKE_CURRENT_BINARY_DIR}/script-runs/${visit}_${name} ${flags})
    set_tests_properties(script.${visit}_visit.${name} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300
                                                                 LABELS script)
  endforeach()
endfunction()
tk_add_visit_runs(discharge
    "en_43=--lang en"
    "id_43=--lang id"
    "en_169=--lang en --screen 1920x1080"
    "id_low_device=--lang id --low-device"
    "en_operations_first=--lang en --order operations-first"
    "id_operations_first_169=--lang id --order operations-first --screen 1920x1080")
