/*
 * Fills the table of libcurl function pointers by symbol name, then runs libcurl's global
 * initialisation through it. TakeFunctions has to come before Start, because global_init is null
 * until it has been taken.
 */
#include "platform/CurlLibrary.h"

namespace Platform {

void CurlLibrary::TakeFunctions()
{
    // The compiler cannot check that a name matches its member, so a new function needs the same
    // pairing here and in the header.
    Take(global_init, "curl_global_init");
    Take(multi_init, "curl_multi_init");
    Take(multi_cleanup, "curl_multi_cleanup");
    Take(multi_wakeup, "curl_multi_wakeup");
    Take(multi_add_handle, "curl_multi_add_handle");
    Take(multi_remove_handle, "curl_multi_remove_handle");
    Take(multi_perform, "curl_multi_perform");
    Take(multi_info_read, "curl_multi_info_read");
    Take(multi_poll, "curl_multi_poll");
    Take(easy_init, "curl_easy_init");
    Take(easy_cleanup, "curl_easy_cleanup");
    Take(easy_setopt, "curl_easy_setopt");
    Take(easy_getinfo, "curl_easy_getinfo");
    Take(easy_strerror, "curl_easy_strerror");
    Take(slist_append, "curl_slist_append");
    Take(slist_free_all, "curl_slist_free_all");
    Take(free, "curl_free");
    Take(url, "curl_url");
    Take(url_cleanup, "curl_url_cleanup");
    Take(url_set, "curl_url_set");
    Take(url_get, "curl_url_get");
    Take(url_strerror, "curl_url_strerror");
}

bool CurlLibrary::Start()
{
    // Failure is reported through the false result, with the reason left in Error().
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Error() = std::string(kFileName) + " could not start";
        return false;
    }
    return true;
}

} // namespace Platform
