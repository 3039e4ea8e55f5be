# Whole eye-discharge visits steered through the driver by discharge_visit.py, which reads each
# dump and finds what to touch by image name: both languages, both orders, 16:9, half-size art.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "python3 not found: the discharge visit scripts are not run")
  return()
endif()
set(tk_discharge_runs
    "en_43=--lang en"
    "id_43=--lang id"
    "en_169=--lang en --screen 1920x1080"
    "id_low_device=--lang id --low-device"
    "en_operations_first=--lang en --order operations-first"
    "id_operations_first_169=--lang id --order operations-first --screen 1920x1080")
foreach(run ${tk_discharge_runs})
  string(FIND "${run}" "=" at)
  string(SUBSTRING "${run}" 0 ${at} name)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${run}" ${at} -1 flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  add_test(NAME script.discharge_visit.${name}
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/discharge_visit.py $<TARGET_FILE:tarvo-klinik>
                   ${TK_ASSETS_DIR} ${CMAKE_CURRENT_BINARY_DIR}/script-runs/discharge_${name} ${flags})
  set_tests_properties(script.discharge_visit.${name} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300
                                                               LABELS script)
endforeach()
