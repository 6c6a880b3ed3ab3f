#include "Platform/LoopbackHTTP.hpp"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>

#include <fmt/format.h>

namespace velmora {

namespace {

// Bodies beyond this are cut off and the request fails: a model list is small.
constexpr size_t kBodyLimit = 16 * 1024 * 1024;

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
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
        if (!handle) return std::nullopt;
        CURL* curl = handle.get();
        const long millis = std::isfinite(timeout) && timeout > 0 ? static_cast<long>(std::ceil(timeout * 1000)) : 1;
        const std::string url = fmt::format("http://127.0.0.1:{}{}", port, path);
        Response response;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
        if (curl_easy_perform(curl) != CURLE_OK) return std::nullopt;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        return response;
    }
};

}  // namespace

const LoopbackHTTP& LoopbackHTTP::system() {
    static const CurlLoopbackHTTP instance;
    return instance;
}

}  // namespace velmora
