# Faults and bad input at start-up, in the data folder, in scripts, and a full disk (one shell run).
add_test(NAME script.faults
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/faults/run_faults.sh $<TARGET_FILE:tarvo-klinik> ${TK_ASSETS_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/faults-run)
set_tests_properties(script.faults PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 600)
