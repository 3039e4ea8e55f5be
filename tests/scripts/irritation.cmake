# Whole irritation visits through the driver (irritation_visit.py, on tk_add_visit_runs of
# discharge.cmake): both languages, the right eye first and the left eye first, 16:9, half-size art;
# the seeds bring a different patient to each run.
if(NOT COMMAND tk_add_visit_runs)
  return()
endif()
tk_add_visit_runs(irritation
    "en_43=--lang en --seed 16"
    "id_43=--lang id --seed 8"
    "en_169=--lang en --screen 1920x1080 --seed 15"
    "id_low_device=--lang id --low-device --seed 15"
    "en_left_first=--lang en --order left-first --seed 3"
    "id_left_first_169=--lang id --order left-first --screen 1920x1080")
