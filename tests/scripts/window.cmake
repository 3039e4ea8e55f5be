# The real window program under Xvfb, driven through the X server.
add_test(NAME window.click_and_back
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/runner/window_click.sh $<TARGET_FILE:tarvo-klinik>
                 ${CMAKE_CURRENT_BINARY_DIR}/window-run ${TK_ASSETS_DIR})
# As for the goodbye window test: under the sanitizers the system's D-Bus library (opened by SDL's
# video) leaks at exit; the program's own code is leak-checked by the headless tests.
set_tests_properties(window.click_and_back PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver
                                                      ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
