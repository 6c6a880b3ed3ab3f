// One loopback listener that serves a single HTTPS exchange on its own
// thread: `reply` gives the raw HTTP answer for the request text; none stalls
// until the client goes away. Without a certificate it only listens, so a
// test can see that nothing connected. Every wait is bounded, so that a broken
// test cannot hang.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <openssl/ssl.h>

#include "LoopbackListener.hpp"

namespace velmora::test {

struct TestCertificate;

class HTTPSStub {
public:
    using Reply = std::function<std::optional<std::string>(const std::string& request)>;

    HTTPSStub(const TestCertificate* certificate, Reply reply);
    ~HTTPSStub();
    HTTPSStub(const HTTPSStub&) = delete;
    HTTPSStub& operator=(const HTTPSStub&) = delete;

    int port() const { return listener_.port(); }
    std::string url(const std::string& scheme = "https") const;
    // True when a connection waits on the listener.
    bool pending() const;
    // The request as read, once the exchange is over (after the stub is joined or answered).
    std::string received;

    // A raw HTTP answer with a JSON body.
    static std::string answer(int status, const std::string& body);

private:
    void serve();
    void readRequest(SSL* ssl);

    Reply reply_;
    LoopbackListener listener_;
    SSL_CTX* context_ = nullptr;
    std::thread thread_;
};

}  // namespace velmora::test
