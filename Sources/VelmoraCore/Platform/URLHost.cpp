#include "Platform/URLHost.hpp"

#include <memory>

#include "Platform/NetworkLibrary.hpp"

namespace velmora {

std::optional<std::string> urlHost(const std::string& text) {
    const NetworkLibrary* net = NetworkLibrary::load();
    if (!net) return std::nullopt;
    std::unique_ptr<CURLU, decltype(net->urlCleanup)> url(net->url(), net->urlCleanup);
    if (!url) return std::nullopt;
    // Any scheme is a URL here; a text without one is not guessed at.
    if (net->urlSet(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    char* host = nullptr;
    if (net->urlGet(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return std::nullopt;
    std::string result(host);
    net->freeMemory(host);
    if (result.empty()) return std::nullopt;
    return result;
}

}  // namespace velmora
