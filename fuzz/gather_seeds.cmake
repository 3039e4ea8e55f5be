# Builds the seed corpora from the generated assets (ASSETS), the sources (SOURCE) into OUT.
function(seed_dir target)
  file(REMOVE_RECURSE ${OUT}/${target}/seeds)
  file(MAKE_DIRECTORY ${OUT}/${target}/seeds ${OUT}/${target}/found)
endfunction()

foreach(t fuzz_store fuzz_zip fuzz_plist fuzz_skeleton fuzz_image fuzz_script)
  seed_dir(${t})
endforeach()

file(GLOB store_seeds ${SOURCE}/fuzz/seeds/store/*)
file(COPY ${store_seeds} DESTINATION ${OUT}/fuzz_store/seeds)

# The joined key archive, as the game writes it, and each half alone.
file(COPY ${ASSETS}/internal/data/aadt.zuvo ${ASSETS}/internal/data/abdt.zuvo DESTINATION ${OUT}/fuzz_zip/seeds)
execute_process(COMMAND sh -c "cat '${ASSETS}/internal/data/aadt.zuvo' '${ASSETS}/internal/data/abdt.zuvo' > '${OUT}/fuzz_zip/seeds/tbbt.zip'")

file(GLOB plists ${ASSETS}/tpack/*.plist ${ASSETS}/tpack_scaled/*.plist)
foreach(p ${plists})
  get_filename_component(dir ${p} DIRECTORY)
  get_filename_component(dir ${dir} NAME)
  get_filename_component(name ${p} NAME)
  configure_file(${p} ${OUT}/fuzz_plist/seeds/${dir}-${name} COPYONLY)
endforeach()

# Atlas, NUL, JSON: the skeleton target's input form.
execute_process(COMMAND sh -c "{ cat '${ASSETS}/spine/bye.atlas'; printf '\\000'; cat '${ASSETS}/spine/bye.json'; } > '${OUT}/fuzz_skeleton/seeds/bye'")

# The small loose images (the packs' textures are large and slow to mutate) and the test JPEG.
file(GLOB_RECURSE images ${ASSETS}/internal/*.png ${ASSETS}/internal_scaled/*.png)
set(n 0)
foreach(img ${images})
  file(SIZE ${img} size)
  if(size LESS 20000)
    math(EXPR n "${n} + 1")
    configure_file(${img} ${OUT}/fuzz_image/seeds/image-${n}.png COPYONLY)
  endif()
endforeach()
file(GLOB jpegs ${SOURCE}/tests/engine/data/render/*.jpg)
file(COPY ${jpegs} DESTINATION ${OUT}/fuzz_image/seeds)

file(GLOB_RECURSE scripts ${SOURCE}/tests/scripts/*.script ${SOURCE}/tests/game/restart/*.script)
foreach(s ${scripts})
  get_filename_component(name ${s} NAME)
  configure_file(${s} ${OUT}/fuzz_script/seeds/${name} COPYONLY)
endforeach()
