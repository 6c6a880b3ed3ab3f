// The sender against a scripted transport: the request it makes and what it
// makes of every kind of reply.
#include <gtest/gtest.h>

#include <functional>

#include "Model/ProductConfig.hpp"
#include "Platform/CancellationError.hpp"
#include "Support/SupportClient.hpp"
#include "Support/SupportSendError.hpp"

using namespace velmora;
using Kind = SupportSendError::Kind;

namespace {

// Checks the sender without a network. The scripted transport records each request and then runs a
// function that returns a reply or throws, so a test decides the outcome and can still inspect
// what was sent. The tests follow a report through the client: validation comes before the
// transport is called, then the status and body are turned into a ticket or an error. Transport
// errors are translated, while cancellation passes through.
class FakeTransport final : public HTTPTransport {
public:
    explicit FakeTransport(std::function<HTTPResponse()> answer) : answer_(std::move(answer)) {}
    HTTPResponse send(const HTTPRequest& request, std::stop_token) const override {
        // Recorded before the answer runs, so a request is kept even when the answer throws.
        requests.push_back(request);
        return answer_();
    }
    // Mutable because send is const, yet it has to note the request for the test to read.
    mutable std::vector<HTTPRequest> requests;

private:
    std::function<HTTPResponse()> answer_;
};

SupportReport sampleReport() {
    return SupportReport{SupportCategory::bug, "ann@example.com", " Crash ", "It stopped.",
                         SupportAppInfo{"1.2", "42", "Linux (kernel 6.1.0)", "x86_64"}, std::nullopt};
}

// The error `send` throws, or none when it returned.
std::optional<SupportSendError> failure(const SupportClient& client, const SupportReport& r) {
    try {
        // Other exceptions are not caught here, so an unexpected type fails the test instead of
        // passing for a normal result.
        client.send(r);
    } catch (const SupportSendError& error) {
        return error;
    }
    return std::nullopt;
}

}  // namespace

TEST(SupportClientTests, RequestCarriesExactlyTheMethodHeadersAndBody) {
    auto transport = std::make_shared<FakeTransport>([] { return HTTPResponse{201, R"({"ticket":"T-1"})"}; });
    SupportClient client("https://api.example.com/v1/support", transport);
    EXPECT_EQ(client.send(sampleReport()), "T-1");
    ASSERT_EQ(transport->requests.size(), 1u);
    const auto& request = transport->requests[0];
    EXPECT_EQ(request.url, "https://api.example.com/v1/support");
    EXPECT_EQ(request.method, "POST");
    // Comparing whole vectors fixes the order of the headers and rules out extra ones.
    EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>>{
                                   {"Content-Type", "application/json"},
                                   {"Accept", "application/json"},
                                   {"User-Agent", "Velmora"},
                               }));
    EXPECT_EQ(request.body, sampleReport().jsonBody());
    // The seven characters are the opening brace, the quoted key and its colon; app comes first in
    // the sorted keys.
    EXPECT_EQ(request.body.substr(0, 7), R"({"app":)");
    EXPECT_EQ(request.timeout, std::chrono::seconds(30));
    EXPECT_EQ(request.idleTimeout, std::chrono::seconds(15));
}

TEST(SupportClientTests, InvalidReportIsNeverSent) {
    auto transport = std::make_shared<FakeTransport>([] { return HTTPResponse{201, R"({"ticket":"T-1"})"}; });
    SupportClient client("https://api.example.com/v1/support", transport);
    auto bad = sampleReport();
    bad.email = "nobody";
    EXPECT_EQ(failure(client, bad), SupportSendError::invalid());
    auto notUTF8 = sampleReport();
    // The byte 0xff cannot occur in UTF-8. The address is good again here, so the encoding alone
    // makes the report invalid, and the caller sees the same error rather than a JSON exception.
    notUTF8.message = "bad \xff";
    EXPECT_EQ(failure(client, notUTF8), SupportSendError::invalid());
    EXPECT_TRUE(transport->requests.empty());
}

TEST(SupportClientTests, EveryReply) {
    // A row sets either ticket or error, and the loop picks its check by whether ticket is
    // present.
    struct Case {
        int status;
        std::string body;
        std::optional<std::string> ticket;
        std::optional<SupportSendError> error;
    };
    // Statuses 200 to 299 count as success but still need a ticket that is a string and not blank
    // after trimming. The neighbours 199 and 300 are rejected even with a good ticket, and 0 is a
    // bad response. Rate limiting is recognised by status 429 or by the error code, as in the 503
    // row. A code that is not a string is dropped, so 5 gives a rejection with status 400 and no
    // code.
    std::vector<Case> cases = {
        {201, "{\"ticket\":\"  T-42 \\n\",\"x\":1}", "T-42", std::nullopt},
        {299, R"({"ticket":"T-9"})", "T-9", std::nullopt},
        {200, R"({"ticket":7})", std::nullopt, SupportSendError::badResponse()},
        {200, R"({"ticket":"  "})", std::nullopt, SupportSendError::badResponse()},
        {200, "not json", std::nullopt, SupportSendError::badResponse()},
        {200, "", std::nullopt, SupportSendError::badResponse()},
        {200, R"(["ticket"])", std::nullopt, SupportSendError::badResponse()},
        {0, R"({"ticket":"T-1"})", std::nullopt, SupportSendError::badResponse()},
        {429, R"({"ticket":"T-1"})", std::nullopt, SupportSendError::rateLimited()},
        {503, R"({"error":{"code":"rate_limited"}})", std::nullopt, SupportSendError::rateLimited()},
        {400, R"({"error":{"code":"bad_email","message":"x"}})", std::nullopt,
         SupportSendError::rejected(400, "bad_email")},
        {400, R"({"error":{"code":5}})", std::nullopt, SupportSendError::rejected(400, std::nullopt)},
        {500, "oops", std::nullopt, SupportSendError::rejected(500, std::nullopt)},
        {199, R"({"ticket":"T-1"})", std::nullopt, SupportSendError::rejected(199, std::nullopt)},
        {300, R"({"ticket":"T-1"})", std::nullopt, SupportSendError::rejected(300, std::nullopt)},
    };
    for (const auto& c : cases) {
        auto transport = std::make_shared<FakeTransport>([&] { return HTTPResponse{c.status, c.body}; });
        SupportClient client("https://api.example.com/v1/support", transport);
        if (c.ticket) {
            EXPECT_EQ(client.send(sampleReport()), *c.ticket) << c.status << " " << c.body;
        } else {
            // A send that wrongly succeeds yields no error and so differs from the expected one.
            EXPECT_EQ(failure(client, sampleReport()), c.error) << c.status << " " << c.body;
        }
    }
}

TEST(SupportClientTests, TransportFailuresAndCancellation) {
    SupportClient broken("https://x.example/v1/support", std::make_shared<FakeTransport>([]() -> HTTPResponse {
                             throw HTTPTransportError("Could not connect.");
                         }));
    EXPECT_EQ(failure(broken, sampleReport()), SupportSendError::network());

    SupportClient cancelled("https://x.example/v1/support", std::make_shared<FakeTransport>([]() -> HTTPResponse {
                                throw CancellationError();
                            }));
    // Cancellation must not become a network error, or a caller could not tell a stopped send from
    // a failed one.
    EXPECT_THROW(cancelled.send(sampleReport()), CancellationError);
}

TEST(SupportClientTests, Sentences) {
    EXPECT_EQ(SupportSendError::rateLimited().userMessage(), "Too many requests. Try again in a minute.");
    // Built from the configured address, so the test holds if that address changes.
    auto sentence = "Could not send. Email " + ProductConfig::supportEmail() + ".";
    for (const auto& error : {SupportSendError::invalid(), SupportSendError::network(),
                              SupportSendError::badResponse(), SupportSendError::rejected(500, "x")}) {
        EXPECT_EQ(error.userMessage(), sentence);
        EXPECT_EQ(std::string(error.what()), sentence);
    }
}
