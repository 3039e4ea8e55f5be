# Checks of the generated asset tree (both resolution sets, loose files, key files, sounds, fonts,
# the animation) against the manifest and the names the game uses; and the manifest parser itself.
add_executable(asset_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/manifest_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/tree_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/layout_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/tree_reader.cpp)
target_link_libraries(asset_tests PRIVATE assetgen_manifest game_layout pugixml::pugixml PkgConfig::LIBZIP
                                          GTest::gtest GTest::gtest_main)
target_compile_definitions(asset_tests PRIVATE TK_ASSETS_DIR="${TK_ASSETS_DIR}"
                                               TK_ASSET_SOURCES="${CMAKE_SOURCE_DIR}/assets")
add_dependencies(asset_tests assets)
tk_discover_unit_tests(asset_tests assets)

# Same sources, same bytes: a second generation from scratch matches the built tree.
add_test(NAME assets.reproducible
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/assets/reproducible.sh $<TARGET_FILE:assetgen>
                 ${CMAKE_SOURCE_DIR}/assets ${TK_ASSETS_DIR})
set_tests_properties(assets.reproducible PROPERTIES LABELS unit)
