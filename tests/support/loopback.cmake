# The loopback HTTP server joins the unit test programs that talk to it.
foreach(program engine_tests game_tests)
  target_sources(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/loopback_http.cpp)
  target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
endforeach()
