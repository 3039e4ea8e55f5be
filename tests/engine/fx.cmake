# Fixtures of the particle and skeleton tests (skeleton files, atlases, the atlas picture).
if(TARGET engine_tests)
  target_compile_definitions(engine_tests PRIVATE TK_FX_DATA_DIR="${CMAKE_CURRENT_LIST_DIR}/data/fx")
endif()
