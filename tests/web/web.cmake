# The browser tests of the web build (tests/web/browser_test.py), one ctest per group, each in its
# own headless Chromium; screenshots into screens/ of the build folder. Skipped (77) without chromium.
# They belong to the web preset (host/web includes this); the desktop's tests/ takes every folder's
# *.cmake, and finds nothing here.
if(NOT EMSCRIPTEN)
  return()
endif()
foreach(group start visit audio savefail lowend promo)
  add_test(NAME web.${group}
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/web/browser_test.py --site ${TK_SITE_DIR}
                   --scripts ${CMAKE_SOURCE_DIR}/tests/scripts --out ${CMAKE_BINARY_DIR}/screens ${group})
  set_tests_properties(web.${group} PROPERTIES LABELS browser SKIP_RETURN_CODE 77 TIMEOUT 600)
endforeach()
