#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace Platform {

namespace {
constexpr const char* kLibraryName = "libcurl.so.4";

std::string& LoadError()
{
    static std::string error;
    return error;
}
} // namespace

const CurlLibrary* CurlLibrary::Load()
{
    static CurlLibrary library;
    static bool loaded = false;
    static std::once_flag once;
    std::call_once(once, [] { loaded = library.Open(); });
    return loaded ? &library : nullptr;
}

const std::string& CurlLibrary::error() { return LoadError(); }

bool CurlLibrary::Open()
{
    void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        LoadError() = std::string(kLibraryName) + " cannot be loaded: " + (reason ? reason : "unknown reason");
        return false;
    }
    bool complete = true;
    const auto take = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        complete = complete && function;
    };
    take(global_init, "curl_global_init");
    take(multi_init, "curl_multi_init");
    take(multi_cleanup, "curl_multi_cleanup");
    take(multi_wakeup, "curl_multi_wakeup");
    take(multi_add_handle, "curl_multi_add_handle");
    take(multi_remove_handle, "curl_multi_remove_handle");
    take(multi_perform, "curl_multi_perform");
    take(multi_info_read, "curl_multi_info_read");
    take(multi_poll, "curl_multi_poll");
    take(easy_init, "curl_easy_init");
    take(easy_cleanup, "curl_easy_cleanup");
    take(easy_setopt, "curl_easy_setopt");
    take(easy_perform, "curl_easy_perform");
    take(easy_getinfo, "curl_easy_getinfo");
    take(easy_strerror, "curl_easy_strerror");
    take(slist_append, "curl_slist_append");
    take(slist_free_all, "curl_slist_free_all");
    take(free, "curl_free");
    take(url, "curl_url");
    take(url_cleanup, "curl_url_cleanup");
    take(url_set, "curl_url_set");
    take(url_get, "curl_url_get");
    take(url_strerror, "curl_url_strerror");
    if (!complete) {
        LoadError() = std::string(kLibraryName) + " lacks functions the game needs (it is older than 7.80)";
        return false;
    }
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        LoadError() = std::string(kLibraryName) + " could not start";
        return false;
    }
    return true;
}

} // namespace Platform
