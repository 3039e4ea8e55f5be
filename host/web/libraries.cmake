# The libraries of the browser build, from the prefix tools/web/build_libs.sh prints (TK_WEB_LIBS):
# each becomes an imported target of the name the desktop build's packages give, its static
# library linked by full path (emcc would swap a -lSDL2_mixer for its own port, which downloads).
set(TK_WEB_LIBS "$ENV{TK_WEB_LIBS}" CACHE PATH "Prefix of the WebAssembly libraries (tools/web/build_libs.sh)")
if(DEFINED ENV{TK_WEB_LIBS} AND NOT "$ENV{TK_WEB_LIBS}" STREQUAL "")
  set(TK_WEB_LIBS "$ENV{TK_WEB_LIBS}" CACHE PATH "" FORCE)
endif()
if(TK_WEB_LIBS STREQUAL "" OR NOT IS_DIRECTORY "${TK_WEB_LIBS}/include/SDL2")
  message(FATAL_ERROR "TK_WEB_LIBS (${TK_WEB_LIBS}) holds no libraries: run tools/web/build_libs.sh and pass its prefix")
endif()

# tk_web_library(TARGET NAMES... [DEPENDS targets...])
function(tk_web_library target)
  cmake_parse_arguments(ARG "" "" "NAMES;DEPENDS" ${ARGN})
  string(MAKE_C_IDENTIFIER "TK_WEB_LIB_${target}" var)
  find_library(${var} NAMES ${ARG_NAMES} PATHS "${TK_WEB_LIBS}/lib" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    message(FATAL_ERROR "no ${ARG_NAMES} in ${TK_WEB_LIBS}/lib")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${${var}}"
    INTERFACE_INCLUDE_DIRECTORIES "${TK_WEB_LIBS}/include;${TK_WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARG_DEPENDS}")
endfunction()

tk_web_library(tk_web_zlib NAMES libz.a)
tk_web_library(PNG::PNG NAMES libpng16.a libpng.a DEPENDS tk_web_zlib)
tk_web_library(PkgConfig::LIBDEFLATE NAMES libdeflate.a)
tk_web_library(PkgConfig::LIBZIP NAMES libzip.a DEPENDS tk_web_zlib)
tk_web_library(pugixml::pugixml NAMES libpugixml.a)
tk_web_library(SDL2::SDL2 NAMES libSDL2.a)
tk_web_library(tk_web_jpeg NAMES libjpeg.a)
tk_web_library(SDL2_image::SDL2_image NAMES libSDL2_image.a DEPENDS SDL2::SDL2 PNG::PNG tk_web_jpeg)
tk_web_library(tk_web_harfbuzz NAMES libharfbuzz.a)
tk_web_library(tk_web_freetype NAMES libfreetype.a DEPENDS PNG::PNG tk_web_zlib)
set_property(TARGET tk_web_harfbuzz PROPERTY INTERFACE_LINK_LIBRARIES tk_web_freetype)
tk_web_library(SDL2_ttf::SDL2_ttf NAMES libSDL2_ttf.a DEPENDS SDL2::SDL2 tk_web_harfbuzz tk_web_freetype)
tk_web_library(tk_web_ogg NAMES libogg.a)
tk_web_library(tk_web_vorbis NAMES libvorbis.a DEPENDS tk_web_ogg)
tk_web_library(tk_web_vorbisfile NAMES libvorbisfile.a DEPENDS tk_web_vorbis)
tk_web_library(SDL2_mixer::SDL2_mixer NAMES libSDL2_mixer.a DEPENDS SDL2::SDL2 tk_web_vorbisfile)
# No threads: the engine's workers run inline (core/cores.h).
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Every target of the build: C++ exceptions caught (the protected store reports misuse by one),
# the floating-point std::from_chars this libc++ lacks, and WebAssembly SIMD, which carries the
# software renderer's SSE2 paths (browsers since 2021: Chrome 91, Firefox 89, Safari 16.4).
add_compile_options(-msimd128 -msse2 -fexceptions "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/charconv_float.h")
add_link_options(-fexceptions)
# RapidJSON is headers only, found in the prefix as the desktop finds it in /usr/include.
include_directories(SYSTEM "${TK_WEB_LIBS}/include")
