# The severe short-sight sub-tests let go at the edge of their widened slack (slack_edge_visit.py,
# on tk_add_visit_runs of discharge.cmake): both languages, both screen shapes.
if(NOT COMMAND tk_add_visit_runs)
  return()
endif()
tk_add_visit_runs(slack_edge
    "en_43=--lang en"
    "id_169=--lang id --screen 1920x1080 --seed 11")
