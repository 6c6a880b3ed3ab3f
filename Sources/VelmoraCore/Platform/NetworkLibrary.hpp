// The network library (libcurl), loaded into the process the first time a
// request, a loopback call or a URL parse needs it, not at start: libcurl
// and the libraries it brings (TLS, Kerberos, LDAP, SSH and more) take
// several milliseconds to load and set up, which every start of a program
// would otherwise pay, whether it goes on the network or not.
#pragma once

#include <curl/curl.h>

namespace velmora {

class NetworkLibrary {
public:
    // libcurl, loaded and set up for the whole process by the first call
    // (from any thread; later calls wait for it and share it); nothing when
    // the library cannot be loaded or set up.
    static const NetworkLibrary* load();

    // The library's own functions.
    decltype(&::curl_easy_init) easyInit = nullptr;
    decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&::curl_easy_setopt) easySetopt = nullptr;
    decltype(&::curl_easy_perform) easyPerform = nullptr;
    decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&::curl_easy_strerror) easyStrerror = nullptr;
    decltype(&::curl_slist_append) slistAppend = nullptr;
    decltype(&::curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) urlCleanup = nullptr;
    decltype(&::curl_url_set) urlSet = nullptr;
    decltype(&::curl_url_get) urlGet = nullptr;
    decltype(&::curl_free) freeMemory = nullptr;

private:
    NetworkLibrary() = default;
    static const NetworkLibrary* open();
};

}  // namespace velmora
