# Cross-promotion against the loopback site: the headless game with --promo-server.
add_test(NAME script.promo_menu
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/promo/promo_menu.sh $<TARGET_FILE:tarvo-klinik>
                 ${CMAKE_CURRENT_BINARY_DIR}/promo-menu ${TK_ASSETS_DIR} $<TARGET_FILE:site_server>
                 ${CMAKE_CURRENT_LIST_DIR}/promo/promo_menu.script.in)
set_tests_properties(script.promo_menu PROPERTIES TIMEOUT 120 LABELS script ENVIRONMENT "${TK_TEST_ENV}")
