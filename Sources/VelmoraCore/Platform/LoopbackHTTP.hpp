// Plain HTTP requests to a service on this machine's IPv4 loopback address
// (a local model server), never through a proxy and never cached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

class LoopbackHTTP {
public:
    struct Response {
        long status = 0;
        std::string body;
    };

    virtual ~LoopbackHTTP() = default;

    // GET http://127.0.0.1:<port><path>. Nothing when the connection fails or
    // no complete answer arrives within `timeout` seconds (plus at most one
    // second); the status and body of any answer otherwise.
    virtual std::optional<Response> get(uint16_t port, const std::string& path, double timeout) const = 0;

    // libcurl, one fresh handle per request.
    static const LoopbackHTTP& system();
};

}  // namespace velmora
