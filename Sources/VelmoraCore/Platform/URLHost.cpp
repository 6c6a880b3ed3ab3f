#include "Platform/URLHost.hpp"

#include <curl/curl.h>

#include <memory>

namespace velmora {

std::optional<std::string> urlHost(const std::string& text) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), &curl_url_cleanup);
    if (!url) return std::nullopt;
    // Any scheme is a URL here; a text without one is not guessed at.
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    char* host = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return std::nullopt;
    std::string result(host);
    curl_free(host);
    if (result.empty()) return std::nullopt;
    return result;
}

}  // namespace velmora
