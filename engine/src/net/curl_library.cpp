// Looks libcurl's functions up by name in its shared library (the soname of libcurl's ABI 4).
#include "net/curl_library.h"

#include <dlfcn.h>

#include <string>

#include "lantern/log.h"

namespace lantern::net {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

template <typename F>
bool find(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    if (!into) logLine("net", std::string(kSoname) + " has no " + name);
    return into != nullptr;
}

bool load(CurlLibrary& c) {
    void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        logLine("net", std::string("cannot load ") + kSoname + " (" + (why ? why : "?") + "): no downloads");
        return false;
    }
    // Never closed: libcurl's global state lives as long as the process.
    return find(library, "curl_global_init", c.global_init) && find(library, "curl_global_cleanup", c.global_cleanup) &&
           find(library, "curl_easy_init", c.easy_init) && find(library, "curl_easy_setopt", c.easy_setopt) &&
           find(library, "curl_easy_getinfo", c.easy_getinfo) && find(library, "curl_easy_strerror", c.easy_strerror) &&
           find(library, "curl_easy_cleanup", c.easy_cleanup) && find(library, "curl_multi_init", c.multi_init) &&
           find(library, "curl_multi_add_handle", c.multi_add_handle) &&
           find(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
           find(library, "curl_multi_perform", c.multi_perform) &&
           find(library, "curl_multi_info_read", c.multi_info_read) && find(library, "curl_multi_poll", c.multi_poll) &&
           find(library, "curl_multi_cleanup", c.multi_cleanup);
}

}  // namespace

const CurlLibrary* curlLibrary() {
    static CurlLibrary library{};
    static const bool loaded = load(library);
    return loaded ? &library : nullptr;
}

}  // namespace lantern::net
