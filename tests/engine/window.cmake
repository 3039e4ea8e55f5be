# Window backend tests. The event-translation unit tests build SDL events by hand, so the engine
# test program needs SDL's headers; the display tests run a real window under a private Xvfb.

if(TARGET engine_tests)
  target_link_libraries(engine_tests PRIVATE SDL2::SDL2)
endif()

find_program(TK_XVFB_RUN xvfb-run)

# tk_xvfb_test(NAME <test name> COMMAND <program> [args...] [ENV VAR=value...])
# Registers a ctest entry that runs the command on its own X server (1280x1024, 24-bit),
# with the usual test environment plus ENV. Use it for anything that needs a real window.
# -noreset: an X server resets when its last client leaves and refuses connections meanwhile,
# which a program that opens one window after another would otherwise run into.
function(tk_xvfb_test)
  cmake_parse_arguments(arg "" "NAME" "COMMAND;ENV" ${ARGN})
  if(NOT TK_XVFB_RUN)
    message(STATUS "xvfb-run not found: ${arg_NAME} is not registered")
    return()
  endif()
  add_test(NAME ${arg_NAME}
           COMMAND ${TK_XVFB_RUN} -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" ${arg_COMMAND})
  set(env "${TK_TEST_ENV}" ${arg_ENV})
  if(TK_SANITIZE)
    # The leak check misfires inside the GL driver and SDL's D-Bus use (frames of unloaded
    # modules, nothing of ours); every display-free test runs with the asan preset's leak check.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120 RESOURCE_LOCK xserver LABELS window)
endfunction()

# What a window shows is read from the X server (Xlib).
find_package(X11)
if(X11_FOUND)
  add_executable(window_xvfb_tests ${CMAKE_CURRENT_LIST_DIR}/window_xvfb.cpp ${CMAKE_CURRENT_LIST_DIR}/x_window_pixels.cpp)
  target_link_libraries(window_xvfb_tests PRIVATE lantern SDL2::SDL2 X11::X11 GTest::gtest GTest::gtest_main)
  target_include_directories(window_xvfb_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  tk_xvfb_test(NAME window.xvfb COMMAND $<TARGET_FILE:window_xvfb_tests>)
  # The same checks on SDL's software renderer, the fallback where there is no accelerated one.
  tk_xvfb_test(NAME window.xvfb_software COMMAND $<TARGET_FILE:window_xvfb_tests> ENV SDL_RENDER_DRIVER=software)

  # The engine's software renderer presented in the window; the check that no GL driver is
  # loaded runs in a process of its own.
  add_executable(window_software_xvfb_tests ${CMAKE_CURRENT_LIST_DIR}/window_software_xvfb.cpp
                                            ${CMAKE_CURRENT_LIST_DIR}/x_window_pixels.cpp)
  target_link_libraries(window_software_xvfb_tests PRIVATE lantern SDL2::SDL2 X11::X11 GTest::gtest GTest::gtest_main)
  target_include_directories(window_software_xvfb_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  tk_xvfb_test(NAME window.xvfb_software_presentation
               COMMAND $<TARGET_FILE:window_software_xvfb_tests> --gtest_filter=-SoftwarePresentationAlone.*)
  tk_xvfb_test(NAME window.xvfb_software_presentation_alone
               COMMAND $<TARGET_FILE:window_software_xvfb_tests> --gtest_filter=SoftwarePresentationAlone.*)
else()
  message(STATUS "Xlib not found: the window tests are not registered")
endif()

find_program(TK_XDOTOOL xdotool)

# tk_window_script_test(NAME <test name> SCRIPT <bash script> WORK <folder>)
# Registers a ctest entry that runs a window script (tests/support/xvfb_game.sh steers the real
# program through xdotool) as: bash SCRIPT <program> WORK <asset tree>.
# Under the sanitizers the system's D-Bus library (opened by SDL's video) leaks at exit; the
# program's own code is leak-checked by the headless tests.
function(tk_window_script_test)
  cmake_parse_arguments(arg "" "NAME;SCRIPT;WORK" "" ${ARGN})
  if(NOT TK_XVFB_RUN OR NOT TK_XDOTOOL)
    message(STATUS "xvfb-run or xdotool not found: ${arg_NAME} is not registered")
    return()
  endif()
  add_test(NAME ${arg_NAME} COMMAND bash ${arg_SCRIPT} $<TARGET_FILE:tarvo-klinik> ${arg_WORK} ${TK_ASSETS_DIR})
  set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver LABELS window
                                              ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endfunction()
