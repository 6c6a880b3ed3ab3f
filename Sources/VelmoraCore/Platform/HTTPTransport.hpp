// One HTTP exchange with an outside service. The real transport is libcurl;
// tests pass a fake that records the request and answers from a script.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

struct HTTPRequest {
    std::string url;
    std::string method = "GET";
    // Header fields in the order they are sent. Values may hold secrets (an
    // API key), so a request is never written to a log.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::seconds timeout{60};
    // The longest wait for the next byte once connected; none waits up to
    // `timeout`. Counted in whole seconds.
    std::optional<std::chrono::seconds> idleTimeout;

    // The value of the first header with this name (compared without case).
    const std::string* header(std::string_view name) const;
    // Whether a header's name or value holds CR, LF or NUL: sent as it is, it
    // would end the header early and start another one.
    bool hasBrokenHeader() const;
};

struct HTTPResponse {
    int status = 0;  // the HTTP status code; 0 when the answer was not HTTP
    std::string body;
};

// The exchange did not complete: no connection, a time-out, a broken answer.
// what() is one sentence from the transport that never holds a header value.
class HTTPTransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HTTPTransport {
public:
    virtual ~HTTPTransport() = default;

    // Sends the request and waits for the whole answer. Throws
    // HTTPTransportError, or CancellationError once `stop` is requested. A
    // request with a broken header (hasBrokenHeader) is refused unsent.
    virtual HTTPResponse send(const HTTPRequest& request, std::stop_token stop) const = 0;

    // libcurl, over HTTPS only, following no redirect.
    static std::shared_ptr<const HTTPTransport> system();
    // The same, trusting only the certificate authorities of a PEM file (a
    // test's own authority) instead of the system's.
    static std::shared_ptr<const HTTPTransport> trusting(std::string caFile);
};

}  // namespace velmora
