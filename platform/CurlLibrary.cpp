/*
 * Opens the libcurl shared library at run time and fills the function pointers of CurlLibrary from
 * it, then runs libcurl's global set-up through the pointer just bound.
 */
#include "platform/CurlLibrary.h"

namespace platform {
namespace {

// libcurl has kept this soname since 7.16.
constexpr const char* kSoname = "libcurl.so.4";

}  // namespace

// The compiler does not check the names in quotes, so each must match libcurl's export exactly. A
// pointer added to the struct needs its own line here, or it stays null.
void CurlLibrary::Bind(engine::LibraryBinder& binder, CurlLibrary& f) {
    void* curl = binder.Open(kSoname);
    binder.Bind(curl, "curl_global_init", f.curl_global_init);
    binder.Bind(curl, "curl_easy_init", f.curl_easy_init);
    binder.Bind(curl, "curl_easy_setopt", f.curl_easy_setopt);
    binder.Bind(curl, "curl_easy_perform", f.curl_easy_perform);
    binder.Bind(curl, "curl_easy_getinfo", f.curl_easy_getinfo);
    binder.Bind(curl, "curl_easy_cleanup", f.curl_easy_cleanup);
    binder.Bind(curl, "curl_easy_strerror", f.curl_easy_strerror);
    binder.Bind(curl, "curl_free", f.curl_free);
    binder.Bind(curl, "curl_url", f.curl_url);
    binder.Bind(curl, "curl_url_set", f.curl_url_set);
    binder.Bind(curl, "curl_url_get", f.curl_url_get);
    binder.Bind(curl, "curl_url_cleanup", f.curl_url_cleanup);
    binder.Bind(curl, "curl_url_strerror", f.curl_url_strerror);
    // The library's own set-up, before any handle is made on any thread.
    if (f.curl_global_init != nullptr) f.curl_global_init(CURL_GLOBAL_DEFAULT);
}

}  // namespace platform
