# Playthroughs steered live through the driver by the programs of tools/steering/, which read
# each dump and find what to touch by image name, hear what is said, and check what must follow.
# One ctest script.<group>.<name> per run, in the work folder script-runs/<group>_<name>, whose
# name also heads the run's screenshots.
find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "python3 not found: the steered playthroughs are not run")
  return()
endif()
# tk_add_steered_runs(program.py group "name=flags" ...)
function(tk_add_steered_runs program group)
  foreach(run ${ARGN})
    string(FIND "${run}" "=" at)
    string(SUBSTRING "${run}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${run}" ${at} -1 flags)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    add_test(NAME script.${group}.${name}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/steering/${program}
                     $<TARGET_FILE:tarvo-klinik> ${TK_ASSETS_DIR}
                     ${CMAKE_CURRENT_BINARY_DIR}/script-runs/${group}_${name} ${flags})
    set_tests_properties(script.${group}.${name} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300 LABELS script)
  endforeach()
endfunction()

# The mild short-sight road: the chart's letters as the voice names them, whichever vision check
# the seed opens.
tk_add_steered_runs(mild_road.py mild_road
    "en_43=--lang en --seed 4"
    "en_169=--lang en --screen 1920x1080 --seed 5"
    "id_43=--lang id --seed 5"
    "id_169_low=--lang id --screen 1920x1080 --seed 4 --low-device")
# The colour test: the plates (A) and the picture matching (B), as the seed opens them.
tk_add_steered_runs(colour_road.py colour_plates
    "en_43=--lang en --seed 1 --want A"
    "id_169_low=--lang id --screen 1366x768 --seed 1 --low-device --want A")
tk_add_steered_runs(colour_road.py colour_matching
    "en_169=--lang en --screen 1366x768 --seed 2 --want B"
    "id_43=--lang id --seed 2 --want B")
# The severe short sight's sub-tests from the roster.
tk_add_steered_runs(eye_muscle.py severe_eye_muscle
    "en_43=--lang en --seed 3"
    "id_169=--lang id --screen 1920x1080 --seed 8"
    "id_43_low=--lang id --seed 11 --low-device")
# Both severe sub-tests let go at the edge of their widened slack.
tk_add_steered_runs(slack_edge.py slack_edge
    "en_43=--lang en"
    "id_169=--lang id --screen 1920x1080 --seed 11")
tk_add_steered_runs(acuity_road.py acuity_road
    "en_43=--lang en --seed 7"
    "en_43_low=--lang en --seed 11 --low-device"
    "id_169=--lang id --screen 1920x1080 --seed 7")
# Whole short-sight visits: the five tools in several orders.
tk_add_steered_runs(visit_road.py mild_visit
    "en_43=--complaint mild --lang en --seed 4 --order lens,frame,chart,colour,vision"
    "en_169=--complaint mild --lang en --screen 1920x1080 --seed 6 --order lens,colour,vision,chart,frame"
    "id_43=--complaint mild --lang id --seed 5 --order chart,vision,lens,colour,frame"
    "id_169_low=--complaint mild --lang id --screen 1920x1080 --seed 7 --low-device --order frame,chart,lens,vision,colour")
tk_add_steered_runs(visit_road.py severe_visit
    "en_43=--complaint severe --lang en --seed 3 --order muscle,frame,lens,acuity,torch"
    "en_169_low=--complaint severe --lang en --screen 1920x1080 --seed 5 --low-device --order torch,muscle,lens,acuity,frame"
    "id_43=--complaint severe --lang id --seed 3 --order torch,acuity,frame,muscle,lens"
    "id_169=--complaint severe --lang id --screen 1920x1080 --seed 4 --order lens,frame,torch,acuity,muscle")
# Eye discharge: both languages, both orders, 16:9, half-size art.
tk_add_steered_runs(discharge_visit.py discharge_visit
    "en_43=--lang en"
    "id_43=--lang id"
    "en_169=--lang en --screen 1920x1080"
    "id_low_device=--lang id --low-device"
    "en_operations_first=--lang en --order operations-first"
    "id_operations_first_169=--lang id --order operations-first --screen 1920x1080"
    "en_globs_left_at_40=--lang en --wipe-moves 77")
# Irritation: both languages, the right eye first and the left eye first, 16:9, half-size art;
# the seeds bring a different patient to each run.
tk_add_steered_runs(irritation_visit.py irritation_visit
    "en_43=--lang en --seed 16"
    "id_43=--lang id --seed 8"
    "en_169=--lang en --screen 1920x1080 --seed 15"
    "id_low_device=--lang id --low-device --seed 15"
    "en_left_first=--lang en --order left-first --seed 3"
    "id_left_first_169=--lang id --order left-first --screen 1920x1080")
# All six complaints to the stars in a row, reached through the roster's cards.
tk_add_steered_runs(clinic_road.py clinic_six_complaints
    "en_43=--lang en --seed 7"
    "id_169=--lang id --screen 1920x1080 --seed 5")
# The roster cards' edges, from the card's box as the dump shows it.
tk_add_steered_runs(roster_edge_taps.py clinic_roster_edge_taps "en_43=--lang en --seed 7")
