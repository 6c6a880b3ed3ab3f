#include "Platform/NetworkLibrary.hpp"

#include <dlfcn.h>

namespace velmora {

namespace {

// The soname the build's development package links against.
constexpr const char* kLibrary = "libcurl.so.4";

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const NetworkLibrary* NetworkLibrary::load() {
    // libcurl sets itself up safely from any thread from 7.84 on (its
    // "threadsafe" feature); the static's own guard runs it once.
    static const NetworkLibrary* const library = open();
    return library;
}

const NetworkLibrary* NetworkLibrary::open() {
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static NetworkLibrary library;
    decltype(&::curl_global_init) globalInit = nullptr;
    const bool found = find(handle, "curl_global_init", globalInit) &&
                       find(handle, "curl_easy_init", library.easyInit) &&
                       find(handle, "curl_easy_cleanup", library.easyCleanup) &&
                       find(handle, "curl_easy_setopt", library.easySetopt) &&
                       find(handle, "curl_easy_perform", library.easyPerform) &&
                       find(handle, "curl_easy_getinfo", library.easyGetinfo) &&
                       find(handle, "curl_easy_strerror", library.easyStrerror) &&
                       find(handle, "curl_slist_append", library.slistAppend) &&
                       find(handle, "curl_slist_free_all", library.slistFreeAll) &&
                       find(handle, "curl_url", library.url) &&
                       find(handle, "curl_url_cleanup", library.urlCleanup) &&
                       find(handle, "curl_url_set", library.urlSet) &&
                       find(handle, "curl_url_get", library.urlGet) &&
                       find(handle, "curl_free", library.freeMemory);
    // The library stays loaded for the rest of the process either way.
    if (!found || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &library;
}

}  // namespace velmora
