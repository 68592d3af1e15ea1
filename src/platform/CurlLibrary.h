#pragma once

#include "platform/LoadedLibrary.h"

#include <curl/curl.h>

namespace Platform {

// libcurl, loaded the first time a request is made (or an address is parsed)
// instead of when the game starts: with the libraries it pulls in, it would add
// milliseconds to every launch, most of which never touch the network. Loaded
// once for the process and kept; Load is safe from any thread.
class CurlLibrary final : public LoadedLibrary<CurlLibrary> {
public:
    static constexpr const char* kFileName = "libcurl.so.4";

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_strerror) url_strerror = nullptr;

private:
    friend class LoadedLibrary<CurlLibrary>;
    CurlLibrary() = default;
    void TakeFunctions();
    bool Start();
};

} // namespace Platform
