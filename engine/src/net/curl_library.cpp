// Looks libcurl's functions up by name in its shared library (the soname of libcurl's ABI 4).
#include "net/curl_library.h"

#include "core/shared_library.h"

namespace lantern::net {
namespace {

bool load(CurlLibrary& c) {
    // Kept for the process: libcurl's global state lives as long as it.
    static const SharedLibrary library("libcurl.so.4", "net", "no downloads");
    return library.isOpen() && library.find("curl_global_init", c.global_init) &&
           library.find("curl_global_cleanup", c.global_cleanup) && library.find("curl_easy_init", c.easy_init) &&
           library.find("curl_easy_setopt", c.easy_setopt) && library.find("curl_easy_getinfo", c.easy_getinfo) &&
           library.find("curl_easy_strerror", c.easy_strerror) && library.find("curl_easy_cleanup", c.easy_cleanup) &&
           library.find("curl_multi_init", c.multi_init) && library.find("curl_multi_add_handle", c.multi_add_handle) &&
           library.find("curl_multi_remove_handle", c.multi_remove_handle) &&
           library.find("curl_multi_perform", c.multi_perform) &&
           library.find("curl_multi_info_read", c.multi_info_read) && library.find("curl_multi_poll", c.multi_poll) &&
           library.find("curl_multi_cleanup", c.multi_cleanup);
}

}  // namespace

const CurlLibrary* curlLibrary() {
    static CurlLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace lantern::net
