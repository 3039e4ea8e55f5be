// libcurl, opened with dlopen by the first transfer: a run that downloads nothing loads no network
// library (libcurl brings some thirty TLS, Kerberos, LDAP and compression libraries with it).
#pragma once

#include <curl/curl.h>

namespace lantern::net {

struct CurlLibrary {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_global_cleanup) global_cleanup;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_cleanup) multi_cleanup;
};

// Loaded on the first call and kept; null (logged once) when libcurl cannot be loaded.
const CurlLibrary* curlLibrary();

}  // namespace lantern::net
