# --fullscreen on a 1920x1080 X screen takes the display's shape, with and without a window manager.
if(TARGET x_screenshot)
  foreach(wm nowm openbox)
    add_test(NAME window.fullscreen_1920x1080_${wm}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window/fullscreen.sh $<TARGET_FILE:tarvo-klinik>
                     ${CMAKE_CURRENT_BINARY_DIR}/window-fullscreen-${wm} ${TK_ASSETS_DIR} $<TARGET_FILE:x_screenshot> ${wm})
    set_tests_properties(window.fullscreen_1920x1080_${wm} PROPERTIES TIMEOUT 120 RESOURCE_LOCK xserver LABELS window
                                                                  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endif()
