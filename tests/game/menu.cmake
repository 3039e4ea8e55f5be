# The real window under Xvfb: from the main menu through the exit dialog to the goodbye, after
# which the program must close itself with status 0.
find_program(TK_XVFB_RUN xvfb-run)
find_program(TK_XDOTOOL xdotool)
if(TK_XVFB_RUN AND TK_XDOTOOL)
  add_test(NAME window.menu_goodbye
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/menu_window_goodbye.sh $<TARGET_FILE:tarvo-klinik>
                   ${CMAKE_CURRENT_BINARY_DIR}/window-menu-goodbye ${TK_ASSETS_DIR})
  # Under the sanitizers the system's D-Bus library (opened by SDL's video) leaks at exit; the
  # game's own code is leak-checked by the headless tests.
  set_tests_properties(window.menu_goodbye PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver
                                                      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
