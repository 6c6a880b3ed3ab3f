// The sender over the real libcurl transport against a loopback HTTPS stub
// whose certificate the test makes and trusts through the CA-file option.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <functional>
#include <thread>

#include "Platform/CancellationError.hpp"
#include "Support/SupportClient.hpp"
#include "Support/SupportSendError.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// The longest any stub waits for its peer, so a broken test cannot hang.
constexpr int stubWaitMilliseconds = 20000;

// A self-signed authority for 127.0.0.1, made fresh for each test.
struct Certificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    Certificate() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_key_usage, "critical,keyCertSign,digitalSignature"},
                                  std::pair{NID_subject_key_identifier, "hash"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(cert, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(cert, key, EVP_sha256());
    }
    ~Certificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    std::string pem() const {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        long length = BIO_get_mem_data(bio, &data);
        std::string text(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        return text;
    }
};

// One loopback listener that serves a single exchange on its own thread.
// `reply` gives the raw HTTP answer for the request text; none stalls until
// the client goes away.
class Stub {
public:
    Stub(const Certificate* certificate, std::function<std::optional<std::string>(const std::string&)> reply)
        : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(fd_, 4);
        if (certificate) {
            context_ = SSL_CTX_new(TLS_server_method());
            SSL_CTX_use_certificate(context_, certificate->cert);
            SSL_CTX_use_PrivateKey(context_, certificate->key);
            thread_ = std::thread([this] { serve(); });
        }
    }
    ~Stub() {
        if (thread_.joinable()) thread_.join();
        if (context_) SSL_CTX_free(context_);
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string url(const std::string& scheme = "https") const {
        return fmt::format("{}://127.0.0.1:{}/v1/support", scheme, port_);
    }
    // True when a connection waits on the listener.
    bool pending() const {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }
    std::string received;

private:
    void serve() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, stubWaitMilliseconds) <= 0) return;
        int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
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
                SSL_read(ssl, &byte, 1);
            }
        }
        SSL_free(ssl);
        ::close(client);
    }
    void readRequest(SSL* ssl) {
        char buffer[4096];
        while (true) {
            auto end = received.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                auto at = received.find("Content-Length: ");
                if (at != std::string::npos) length = std::stoul(received.substr(at + 16));
                if (received.size() >= end + 4 + length) return;
            }
            int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) return;
            received.append(buffer, static_cast<std::size_t>(n));
        }
    }

    std::function<std::optional<std::string>(const std::string&)> reply_;
    int fd_ = -1;
    int port_ = 0;
    SSL_CTX* context_ = nullptr;
    std::thread thread_;
};

std::string answer(int status, const std::string& body) {
    return fmt::format("HTTP/1.1 {} X\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                       status, body.size(), body);
}

SupportReport report() {
    return SupportReport{SupportCategory::question, "ann@example.com", "External drive", "Can it scan /media/ann?",
                         SupportAppInfo{"1.2", "42", "Linux (kernel 6.1.0)", "x86_64"}, std::nullopt};
}

class SupportClientHTTPSTests : public ::testing::Test {
protected:
    void SetUp() override {
        caFile_ = (dir_.path() / "ca.pem").string();
        writeFile(caFile_, certificate_.pem());
        transport_ = HTTPTransport::trusting(caFile_);
    }
    TempDir dir_;
    Certificate certificate_;
    std::string caFile_;
    std::shared_ptr<const HTTPTransport> transport_;
};

}  // namespace

TEST_F(SupportClientHTTPSTests, ReturnsTheTrimmedTicket) {
    Stub stub(&certificate_, [](const std::string&) { return answer(201, "{\"ticket\":\" T-7\\n\"}"); });
    SupportClient client(stub.url(), transport_);
    EXPECT_EQ(client.send(report()), "T-7");
    EXPECT_EQ(stub.received.rfind("POST /v1/support HTTP/1.1\r\n", 0), 0u) << stub.received;
    EXPECT_NE(stub.received.find("User-Agent: Velmora\r\n"), std::string::npos);
    EXPECT_NE(stub.received.find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_EQ(stub.received.substr(stub.received.find("\r\n\r\n") + 4), report().jsonBody());
}

TEST_F(SupportClientHTTPSTests, TooManyRequestsGivesItsSentence) {
    Stub stub(&certificate_, [](const std::string&) { return answer(429, "{}"); });
    SupportClient client(stub.url(), transport_);
    try {
        client.send(report());
        FAIL() << "sent";
    } catch (const SupportSendError& error) {
        EXPECT_EQ(error, SupportSendError::rateLimited());
        EXPECT_EQ(error.userMessage(), "Too many requests. Try again in a minute.");
    }
}

TEST_F(SupportClientHTTPSTests, StalledServiceEndsAtTheIdleLimit) {
    Stub stub(&certificate_, [](const std::string&) { return std::nullopt; });
    SupportClient client(stub.url(), transport_);
    auto request = client.request(report());
    request.idleTimeout = std::chrono::seconds(1);
    EXPECT_THROW(transport_->send(request, {}), HTTPTransportError);
}

TEST_F(SupportClientHTTPSTests, UntrustedCertificateIsANetworkFailure) {
    Certificate other;
    Stub stub(&other, [](const std::string&) { return answer(201, R"({"ticket":"T-1"})"); });
    SupportClient client(stub.url(), transport_);
    try {
        client.send(report());
        FAIL() << "sent";
    } catch (const SupportSendError& error) {
        EXPECT_EQ(error, SupportSendError::network());
    }
}

TEST_F(SupportClientHTTPSTests, PlainHTTPIsRefusedWithoutConnecting) {
    Stub listener(nullptr, nullptr);
    SupportClient client(listener.url("http"), transport_);
    try {
        client.send(report());
        FAIL() << "sent";
    } catch (const SupportSendError& error) {
        EXPECT_EQ(error, SupportSendError::network());
    }
    EXPECT_FALSE(listener.pending());
}
