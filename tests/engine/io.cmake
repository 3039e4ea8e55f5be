# Extra targets of the files, store, zip and sound tests: the store kill test with its writer
# process, and the mixer engine on SDL's disk audio driver.
set(TK_IO_DATA_DIR "${CMAKE_CURRENT_LIST_DIR}/data/io")

if(TARGET engine_tests)
  target_compile_definitions(engine_tests PRIVATE TK_IO_DATA_DIR="${TK_IO_DATA_DIR}")
  # The zip tests build their archives with libzip's writer.
  target_link_libraries(engine_tests PRIVATE PkgConfig::LIBZIP)
endif()

function(tk_io_program name source)
  add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/io/${source})
  target_link_libraries(${name} PRIVATE lantern ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TK_IO_DATA_DIR="${TK_IO_DATA_DIR}")
endfunction()

tk_io_program(io_store_writer store_writer.cpp)
tk_io_program(io_store_kill_test store_kill_test.cpp GTest::gtest GTest::gtest_main)
target_compile_definitions(io_store_kill_test PRIVATE TK_STORE_WRITER="$<TARGET_FILE:io_store_writer>")
add_dependencies(io_store_kill_test io_store_writer)
add_test(NAME engine.io.store_kill COMMAND io_store_kill_test)
set_tests_properties(engine.io.store_kill PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 120 LABELS unit)

tk_io_program(io_audio_device_test audio_device_test.cpp GTest::gtest GTest::gtest_main)
add_test(NAME engine.io.audio_disk COMMAND io_audio_device_test)
set_tests_properties(engine.io.audio_disk PROPERTIES
  ENVIRONMENT "${TK_TEST_ENV};SDL_AUDIODRIVER=disk;SDL_DISKAUDIOFILE=${CMAKE_CURRENT_BINARY_DIR}/io_disk_audio.raw"
  TIMEOUT 60 LABELS unit)

# The same engine where the library found by SDL2_mixer's name is not the mixer.
add_library(io_not_a_mixer SHARED ${CMAKE_CURRENT_LIST_DIR}/io/not_a_mixer.cpp)
set_target_properties(io_not_a_mixer PROPERTIES OUTPUT_NAME SDL2_mixer-2.0 SUFFIX .so.0 PREFIX lib
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/not-a-mixer)
tk_io_program(io_audio_no_mixer_test audio_no_mixer_test.cpp GTest::gtest GTest::gtest_main)
add_dependencies(io_audio_no_mixer_test io_not_a_mixer)
add_test(NAME engine.io.audio_no_mixer COMMAND io_audio_no_mixer_test)
set_tests_properties(engine.io.audio_no_mixer PROPERTIES
  ENVIRONMENT "${TK_TEST_ENV};SDL_AUDIODRIVER=disk;LD_LIBRARY_PATH=${CMAKE_CURRENT_BINARY_DIR}/not-a-mixer"
  TIMEOUT 60 LABELS unit)
