/*
 * Performs one blocking GET per call through the libcurl functions that NetworkLibrary loads. The
 * handle and the Response are local to get(), so the shared instance carries no state between
 * requests. appendBody fills the Response while easyPerform runs, and the status is read only once
 * the transfer has succeeded.
 */
#include "Platform/LoopbackHTTP.hpp"

#include <cmath>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "Platform/NetworkLibrary.hpp"

namespace velmora {

namespace {

// Bodies beyond this are cut off and the request fails: a model list is small.
constexpr size_t kBodyLimit = 16 * 1024 * 1024;

// Returning fewer bytes than were offered makes libcurl abort the transfer, so get() yields
// nothing rather than a truncated body.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const size_t bytes = size * count;
    if (body->size() + bytes > kBodyLimit) return 0;
    body->append(data, bytes);
    return bytes;
}

class CurlLoopbackHTTP : public LoopbackHTTP {
public:
    std::optional<Response> get(uint16_t port, const std::string& path, double timeout) const override {
        const NetworkLibrary* library = NetworkLibrary::load();
        if (!library) return std::nullopt;
        const NetworkLibrary& net = *library;
        std::unique_ptr<CURL, decltype(net.easyCleanup)> handle(net.easyInit(), net.easyCleanup);
        if (!handle) return std::nullopt;
        CURL* curl = handle.get();
        // Rounded up because libcurl takes 0 as no limit at all: 0.0004 s becomes 1 ms. Zero,
        // negative, infinite and NaN timeouts become 1 ms too.
        const long millis = std::isfinite(timeout) && timeout > 0 ? static_cast<long>(std::ceil(timeout * 1000)) : 1;
        const std::string url = fmt::format("http://127.0.0.1:{}{}", port, path);
        Response response;
        net.easySetopt(curl, CURLOPT_URL, url.c_str());
        net.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http");
        net.easySetopt(curl, CURLOPT_PROXY, "");
        net.easySetopt(curl, CURLOPT_NOPROXY, "*");
        // A redirect is handed back as the answer, so a reply cannot steer the request to another
        // host.
        net.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        net.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
        net.easySetopt(curl, CURLOPT_TIMEOUT_MS, millis);
        net.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis);
        net.easySetopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        net.easySetopt(curl, CURLOPT_WRITEDATA, &response.body);
        // An HTTP error such as 404 still counts as CURLE_OK here, so its status and body reach
        // the caller.
        if (net.easyPerform(curl) != CURLE_OK) return std::nullopt;
        net.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        return response;
    }
};

}  // namespace

const LoopbackHTTP& LoopbackHTTP::system() {
    static const CurlLoopbackHTTP instance;
    return instance;
}

}  // namespace velmora
