# The key-file tests build their zip archives with libzip's writer.
if(TARGET game_tests)
  target_link_libraries(game_tests PRIVATE PkgConfig::LIBZIP)
endif()
