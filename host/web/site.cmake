# cmake -P: the page's files into SITE, the icons, and sw.js with the build's version (a hash of
# every file it caches), so a new build replaces the cache of the old one.
file(MAKE_DIRECTORY ${SITE}/icons)
foreach(size 128 256 512)
  file(COPY_FILE ${ICONS}/${size}x${size}/apps/tarvo-klinik.png ${SITE}/icons/${size}.png ONLY_IF_DIFFERENT)
endforeach()
foreach(file index.html manifest.webmanifest)
  file(COPY_FILE ${PAGE}/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()
set(hashes "")
foreach(file index.html manifest.webmanifest tarvo-klinik.js tarvo-klinik.wasm assets-common.js assets-common.data
             assets-full.js assets-full.data assets-low.js assets-low.data icons/128.png icons/256.png icons/512.png)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 TK_WEB_BUILD "${hashes}")
string(SUBSTRING "${TK_WEB_BUILD}" 0 16 TK_WEB_BUILD)
set(TK_WEB_VERSION "${VERSION}-${TK_WEB_BUILD}")
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
