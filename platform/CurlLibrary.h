#pragma once

#include "engine/runtime/LibraryBinder.h"

#include <curl/curl.h>

namespace platform {

// The libcurl functions the game calls, opened from libcurl's shared library at first use. Most
// starts make no request, and loading libcurl with the process (its TLS, name and compression
// libraries and theirs, some thirty) cost milliseconds of every start.
struct CurlLibrary : engine::BoundLibrary<CurlLibrary> {
    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_perform) curl_easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
    decltype(&::curl_free) curl_free = nullptr;
    decltype(&::curl_url) curl_url = nullptr;
    decltype(&::curl_url_set) curl_url_set = nullptr;
    decltype(&::curl_url_get) curl_url_get = nullptr;
    decltype(&::curl_url_cleanup) curl_url_cleanup = nullptr;
    decltype(&::curl_url_strerror) curl_url_strerror = nullptr;

    static void Bind(engine::LibraryBinder& binder, CurlLibrary& functions);
};

}  // namespace platform
