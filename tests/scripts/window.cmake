# The real window program under Xvfb, driven through the X server.
tk_window_script_test(NAME window.click_and_back SCRIPT ${CMAKE_CURRENT_LIST_DIR}/runner/window_click.sh
                      WORK ${CMAKE_CURRENT_BINARY_DIR}/window-run)
