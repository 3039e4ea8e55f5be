# A family's install: the program installed into a temporary DESTDIR and run from there, the
# Debian package built and (as root) installed, the saved progress cleared from the terminal, and
# the version on the parents' menu.
set(tk_family_dir ${CMAKE_CURRENT_LIST_DIR})
set(tk_family_work ${CMAKE_CURRENT_BINARY_DIR}/family-runs)

add_test(NAME host.install_destdir
         COMMAND bash ${tk_family_dir}/installed_run.sh ${CMAKE_BINARY_DIR} ${tk_family_work}/install
                 ${PROJECT_VERSION} ${tk_family_dir}/installed.script)
set_tests_properties(host.install_destdir PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300 LABELS unit)

# The package is a release build's: a sanitizer build is not shipped.
if(NOT TK_SANITIZE)
  add_test(NAME host.package_build
           COMMAND bash ${tk_family_dir}/package.sh build ${CMAKE_BINARY_DIR} ${tk_family_work}/package
                   ${PROJECT_VERSION})
  add_test(NAME host.package_install_as_root
           COMMAND bash ${tk_family_dir}/package.sh install ${CMAKE_BINARY_DIR} ${tk_family_work}/package
                   ${PROJECT_VERSION} ${tk_family_dir}/installed.script)
  set_tests_properties(host.package_build PROPERTIES FIXTURES_SETUP tk_package TIMEOUT 600 LABELS unit)
  set_tests_properties(host.package_install_as_root PROPERTIES FIXTURES_REQUIRED tk_package ENVIRONMENT
                       "${TK_TEST_ENV}" SKIP_RETURN_CODE 77 RESOURCE_LOCK dpkg TIMEOUT 300 LABELS unit)
endif()

# The parents' menu shows the project's version.
configure_file(${tk_family_dir}/parents_version.script.in ${tk_family_work}/parents_version.script @ONLY)
add_test(NAME script.parents_version
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:tarvo-klinik> -DSCRIPT=${tk_family_work}/parents_version.script
                 -DEXPECTED=0 -DASSETS=${TK_ASSETS_DIR} -DWORK=${tk_family_work}/parents_version
                 -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/runner/run_script.cmake)
set_tests_properties(script.parents_version PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 120 LABELS script)

find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "python3 not found: --reset-progress and the tour are not tested")
  return()
endif()

add_test(NAME host.reset_progress
         COMMAND ${Python3_EXECUTABLE} ${tk_family_dir}/reset_progress.py $<TARGET_FILE:tarvo-klinik> ${TK_ASSETS_DIR}
                 ${tk_family_work}/reset)
set_tests_properties(host.reset_progress PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 120 LABELS unit)

# The README's picture tour, played into the build folder so it never rots (docs/tour/ holds the
# committed copy: python3 tools/tour.py PROGRAM ASSETS docs/tour).
add_test(NAME script.tour
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/tour.py $<TARGET_FILE:tarvo-klinik> ${TK_ASSETS_DIR}
                 ${CMAKE_BINARY_DIR}/tour --work ${tk_family_work}/tour)
set_tests_properties(script.tour PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300 LABELS script)
