// The sender over the real libcurl transport against a loopback HTTPS stub
// whose certificate the test makes and trusts through the CA-file option.
#include <gtest/gtest.h>

#include "Platform/CancellationError.hpp"
#include "Support/SupportClient.hpp"
#include "Support/SupportSendError.hpp"
#include "HTTPSStub.hpp"
#include "TestCertificate.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

using Certificate = TestCertificate;
using Stub = HTTPSStub;

// Sends support reports through the real HTTP transport to a local stub and checks both ends: the
// bytes the stub received and the ticket or error the caller gets. The fixture writes its own
// certificate to a file and builds a transport that trusts it, so a stub holding that certificate
// is accepted and one holding another is refused. A test starts its stub first, since the client
// needs the stub's URL, and the handler supplies the reply.
std::string answer(int status, const std::string& body) { return HTTPSStub::answer(status, body); }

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
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(stub.received.rfind("POST /v1/support HTTP/1.1\r\n", 0), 0u) << stub.received;
    EXPECT_NE(stub.received.find("User-Agent: Velmora\r\n"), std::string::npos);
    EXPECT_NE(stub.received.find("Content-Type: application/json\r\n"), std::string::npos);
    // The body begins four bytes after the start of the blank line, past both line ends.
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
    // Shortened so that the wait is brief; the request goes straight to the transport, whose own
    // error type is expected here.
    request.idleTimeout = std::chrono::seconds(1);
    EXPECT_THROW(transport_->send(request, {}), HTTPTransportError);
}

TEST_F(SupportClientHTTPSTests, UntrustedCertificateIsANetworkFailure) {
    Certificate other;
    // The reply would be a good ticket, so the failure must come from the certificate.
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
    // A network error alone would not prove the refusal came before connecting; no connection may
    // be waiting either.
    EXPECT_FALSE(listener.pending());
}
