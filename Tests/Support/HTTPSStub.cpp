// The loopback HTTPS stub.
#include "HTTPSStub.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include "TestCertificate.hpp"

namespace velmora::test {

namespace {

// The longest the stub waits for its peer.
constexpr int stubWaitMilliseconds = 20000;

}  // namespace

// Without a certificate there is neither a context nor a thread, so a connection stays in the
// listener's queue, where pending() sees it.
HTTPSStub::HTTPSStub(const TestCertificate* certificate, Reply reply) : reply_(std::move(reply)) {
    if (certificate) {
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context_, certificate->cert);
        SSL_CTX_use_PrivateKey(context_, certificate->key);
        thread_ = std::thread([this] { serve(); });
    }
}

HTTPSStub::~HTTPSStub() {
    // The thread uses the context, so it must end before the context is freed. If no client ever
    // came, this can take the full 20 seconds of the wait in serve().
    if (thread_.joinable()) thread_.join();
    if (context_) SSL_CTX_free(context_);
}

std::string HTTPSStub::url(const std::string& scheme) const {
    return fmt::format("{}://127.0.0.1:{}/v1/support", scheme, listener_.port());
}

// A timeout of 0 makes poll return at once. A connection that serve() has accepted no longer
// counts.
bool HTTPSStub::pending() const {
    pollfd p{listener_.fd(), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

std::string HTTPSStub::answer(int status, const std::string& body) {
    return fmt::format(
        "HTTP/1.1 {} X\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: "
        "close\r\n\r\n{}",
        status, body.size(), body);
}

void HTTPSStub::serve() {
    pollfd p{listener_.fd(), POLLIN, 0};
    if (::poll(&p, 1, stubWaitMilliseconds) <= 0) return;
    int client = ::accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // 20000 / 1000 gives 20 seconds. The limit holds for each receive on the socket, the
    // handshake's included, not for the exchange as a whole.
    timeval wait{stubWaitMilliseconds / 1000, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, client);
    if (SSL_accept(ssl) == 1) {
        readRequest(ssl);
        if (auto answer = reply_(received)) {
            SSL_write(ssl, answer->data(), static_cast<int>(answer->size()));
            SSL_shutdown(ssl);
        } else {
            // Stalled: wait, bounded, until the client hangs up.
            char byte;
            // Returns when a byte arrives, the client closes or the receive limit runs out.
            SSL_read(ssl, &byte, 1);
        }
    }
    SSL_free(ssl);
    ::close(client);
}

// Reads until the headers and the announced body are in. If the client closes or a read fails
// first, the partial text stays in `received` and still goes to `reply_`.
void HTTPSStub::readRequest(SSL* ssl) {
    char buffer[4096];
    while (true) {
        auto end = received.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            auto at = received.find("Content-Length: ");
            // "Content-Length: " is 16 characters long, so the number starts there. Without that
            // header the length stays 0 and the request ends with its headers.
            if (at != std::string::npos) length = std::stoul(received.substr(at + 16));
            // The blank line's marker takes 4 bytes: found at 100 with a length of 20, the request
            // is complete at 124 bytes.
            if (received.size() >= end + 4 + length) return;
        }
        int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return;
        received.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace velmora::test
