# The C entry surface of libtarvoklinik.so, driven as a foreign host drives it (also under the
# sanitizers: the asan preset builds the library with them).
add_executable(embed_tests ${CMAKE_CURRENT_LIST_DIR}/c_surface_test.cpp ${CMAKE_CURRENT_LIST_DIR}/c_header_check.c)
target_link_libraries(embed_tests PRIVATE tarvoklinik GTest::gtest GTest::gtest_main)
target_compile_definitions(embed_tests PRIVATE TK_ASSETS_DIR="${TK_ASSETS_DIR}")
tk_discover_unit_tests(embed_tests host)
