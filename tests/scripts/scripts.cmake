# Driver scripts: each tests/scripts/*.script runs the headless game and must exit 0; scripts in
# exit1/ and exit2/ must exit 1 or 2, and their first "# expect-output: TEXT" line must appear in
# the output. Every run gets a fresh writable folder.
file(GLOB tk_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script
                                       ${CMAKE_CURRENT_LIST_DIR}/exit1/*.script
                                       ${CMAKE_CURRENT_LIST_DIR}/exit2/*.script)

# Scripts played once per language and screen shape come from one template each:
# templates/<name>.script.in becomes <name>_<id|en>_<43|169>.script in the build tree, with @LANG@
# (id, en), @LANGUAGE@, @LANGUAGE_CODE@ (0, 1), @LANGUAGE_BUTTON@, @PRE@ ("" or "EN_"),
# @SUB1_WAIT@ (the first subtitle line's length), @SCREEN@, @ASPECT@, @SHOT@ (43, 169) and @STAR_X@
# (the star button's x) filled in. Lines marked @EN_43_ONLY@ / @NOT_EN_43@ are kept only in, or
# only outside, the English 4:3 run (which also saves the review screenshots).
file(GLOB tk_script_templates CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/templates/*.script.in)
set(tk_generated_scripts_dir ${CMAKE_CURRENT_BINARY_DIR}/generated-scripts)
foreach(template ${tk_script_templates})
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.script\\.in$" "" name ${name})
  file(READ ${template} text)
  foreach(LANG id en)
    if(LANG STREQUAL "id")
      set(LANGUAGE Indonesian)
      set(LANGUAGE_CODE 0)
      set(LANGUAGE_BUTTON ButtonBahasa)
      set(PRE "")
      set(SUB1_WAIT 2.7)
    else()
      set(LANGUAGE English)
      set(LANGUAGE_CODE 1)
      set(LANGUAGE_BUTTON ButtonEnglish)
      set(PRE EN_)
      set(SUB1_WAIT 1.35)
    endif()
    foreach(SHOT 43 169)
      if(SHOT STREQUAL "43")
        set(SCREEN 1024x768)
        set(ASPECT 4:3)
        set(STAR_X 964.00)
      else()
        set(SCREEN 1920x1080)
        set(ASPECT 16:9)
        set(STAR_X 1305.33)
      endif()
      if(LANG STREQUAL "en" AND SHOT STREQUAL "43")
        set(EN_43_ONLY "")
        set(NOT_EN_43 "#drop#")
      else()
        set(EN_43_ONLY "#drop#")
        set(NOT_EN_43 "")
      endif()
      string(CONFIGURE "${text}" script @ONLY)
      string(REGEX REPLACE "#drop#[^\n]*\n" "" script "${script}")
      set(out ${tk_generated_scripts_dir}/${name}_${LANG}_${SHOT}.script)
      file(CONFIGURE OUTPUT ${out} CONTENT "${script}" @ONLY)
      list(APPEND tk_scripts ${out})
    endforeach()
  endforeach()
endforeach()
foreach(script ${tk_scripts})
  get_filename_component(stem ${script} NAME_WE)
  get_filename_component(dir ${script} DIRECTORY)
  get_filename_component(dir ${dir} NAME)
  set(expected 0)
  if(dir STREQUAL "exit1" OR dir STREQUAL "exit2")
    string(SUBSTRING ${dir} 4 1 expected)
    set(stem "${dir}.${stem}")
  endif()
  add_test(NAME script.${stem}
           COMMAND ${CMAKE_COMMAND}
                   -DPROGRAM=$<TARGET_FILE:tarvo-klinik> -DSCRIPT=${script} -DEXPECTED=${expected}
                   -DASSETS=${TK_ASSETS_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/script-runs/${stem}
                   -P ${CMAKE_CURRENT_LIST_DIR}/runner/run_script.cmake)
  set_tests_properties(script.${stem} PROPERTIES ENVIRONMENT "${TK_TEST_ENV}" TIMEOUT 300 LABELS script)
endforeach()
