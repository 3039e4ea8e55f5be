# Fixtures of the rendering tests (texture packs, images) live beside them.
target_compile_definitions(engine_tests PRIVATE TK_RENDER_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/engine/data/render")
