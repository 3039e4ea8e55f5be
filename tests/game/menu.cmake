# The real window under Xvfb: from the main menu through the exit dialog to the goodbye, after
# which the program must close itself with status 0.
tk_window_script_test(NAME window.menu_goodbye SCRIPT ${CMAKE_CURRENT_LIST_DIR}/menu_window_goodbye.sh
                      WORK ${CMAKE_CURRENT_BINARY_DIR}/window-menu-goodbye)
