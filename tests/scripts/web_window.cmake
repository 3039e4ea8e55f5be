# The store page's real web view (WebKitGTK) in the window under Xvfb, against a loopback site.
add_executable(site_server ${CMAKE_CURRENT_LIST_DIR}/web/site_server.cpp ${CMAKE_SOURCE_DIR}/tests/support/loopback_http.cpp)
target_include_directories(site_server PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(site_server PRIVATE lantern Threads::Threads)
find_package(X11)
if(X11_FOUND AND TK_XVFB_RUN AND TK_XDOTOOL)
  add_executable(x_screenshot ${CMAKE_CURRENT_LIST_DIR}/web/x_screenshot.cpp)
  target_link_libraries(x_screenshot PRIVATE lantern X11::X11)
  add_test(NAME window.store_page_webkit
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web/window_store.sh $<TARGET_FILE:tarvo-klinik>
                   ${CMAKE_CURRENT_BINARY_DIR}/window-store ${TK_ASSETS_DIR} $<TARGET_FILE:site_server>
                   $<TARGET_FILE:x_screenshot>)
  set_tests_properties(window.store_page_webkit PROPERTIES TIMEOUT 180 RESOURCE_LOCK xserver LABELS window
                                                           SKIP_RETURN_CODE 77
                                                           ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
add_test(NAME host.start_links_no_web_engine
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web/start_links.sh $<TARGET_FILE:tarvo-klinik>)
set_tests_properties(host.start_links_no_web_engine PROPERTIES LABELS unit)
if(X11_FOUND AND TK_XVFB_RUN AND TK_XDOTOOL)
  add_test(NAME window.web_view_locked
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web/window_locked.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/window-locked $<TARGET_FILE:site_server> $<TARGET_FILE:x_screenshot>)
  set_tests_properties(window.web_view_locked PROPERTIES TIMEOUT 300 RESOURCE_LOCK xserver LABELS window
                                                         SKIP_RETURN_CODE 77
                                                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
# Headless driver scripts beside the loopback site (web/site_script.sh).
foreach(name more_apps_check no_opener no_links_note)
  add_test(NAME script.web_${name}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/web/site_script.sh $<TARGET_FILE:tarvo-klinik>
                   ${CMAKE_CURRENT_BINARY_DIR}/site-scripts/${name} ${TK_ASSETS_DIR} $<TARGET_FILE:site_server>
                   ${CMAKE_CURRENT_LIST_DIR}/web/${name}.script)
  set_tests_properties(script.web_${name} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 120 LABELS script)
endforeach()
set_property(TEST script.web_no_opener APPEND PROPERTY ENVIRONMENT TARVO_OPENER=/nonexistent/tarvo-opener)
