/*
 * Checks how a reply from Anthropic becomes answer text or a typed error with a sentence for the
 * user, and how a request is sent. Replies are built by hand and sending goes through a scripted
 * transport, so no network is needed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Query/Answers/AnthropicAsk.hpp"
#include "Query/Answers/AnthropicAskError.hpp"
#include "ScriptedHTTPTransport.hpp"

namespace velmora {
namespace {

// The failure of reading one response, or none when it reads.
std::optional<AnthropicAskError> failure(int status, const std::string& body) {
    // An exception of another type is not caught here and fails the test that called.
    try {
        (void)AnthropicAsk::answerText(HTTPResponse{status, body});
    } catch (const AnthropicAskError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(AnthropicAsk, ReadingAResponseInItsOrder) {
    // The rows fix which check wins. Text that is not JSON is a bad response whatever its status;
    // then a status other than success counts, so 0 fails despite usable content; then a refusal,
    // even with text present. A 403 swaps the server's message for advice about the key, and an
    // error without a message is worded "error".
    const struct {
        int status;
        std::string body;
        AnthropicAskError::Kind kind;
        std::string sentence;
    } cases[] = {
        {502, "<html>Bad gateway</html>", AnthropicAskError::Kind::badResponse,
         "Anthropic sent a response Velmora could not read."},
        {400, R"({"error":{"message":"x"}})", AnthropicAskError::Kind::http, "Anthropic returned 400: x"},
        {403, R"({"error":{"message":"forbidden"}})", AnthropicAskError::Kind::http,
         "Anthropic did not accept your API key. Re-enter it in AI and agents, Your API key."},
        {500, R"({"type":"error"})", AnthropicAskError::Kind::http, "Anthropic returned 500: error"},
        {0, R"({"content":[]})", AnthropicAskError::Kind::http, "Anthropic returned 0: error"},
        {200, R"({"stop_reason":"refusal","content":[{"type":"text","text":"a"}]})", AnthropicAskError::Kind::refused,
         "The model declined this question."},
        {200, R"({"stop_reason":"end_turn"})", AnthropicAskError::Kind::badResponse,
         "Anthropic sent a response Velmora could not read."},
        {200, R"({"content":["text"]})", AnthropicAskError::Kind::badResponse,
         "Anthropic sent a response Velmora could not read."},
    };
    for (const auto& c : cases) {
        const auto error = failure(c.status, c.body);
        ASSERT_TRUE(error) << c.body;
        EXPECT_EQ(error->kind(), c.kind) << c.body;
        EXPECT_EQ(error->errorDescription(), c.sentence) << c.body;
    }
    // Empty content is a valid, empty answer, unlike content that is absent.
    EXPECT_EQ(AnthropicAsk::answerText({200, R"({"content":[]})"}), "");
    // Text blocks are joined without a separator, and the tool_use block between them is passed
    // over.
    EXPECT_EQ(AnthropicAsk::answerText({200, R"({"content":[{"type":"text","text":"a"},{"type":"tool_use"},)"
                                             R"({"type":"text","text":"b"}]})"}),
              "ab");
}

TEST(AnthropicAsk, SendingKeepsCancellationAndWordsOtherFailures) {
    test::ScriptedHTTPTransport transport;
    const HTTPRequest request = AnthropicAsk::request("k", nlohmann::json{{"path", "~/a/b"}});
    EXPECT_EQ(request.body, R"({"path":"~/a/b"})");  // "/" is not escaped
    transport.fail = test::ScriptedHTTPTransport::Fail::network;
    try {
        AnthropicAsk::send(transport, request, {});
        // Reaching this line means send did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "sent";
    } catch (const AnthropicAskError& error) {
        EXPECT_EQ(error.kind(), AnthropicAskError::Kind::network);
        EXPECT_EQ(error.errorDescription(), "Could not reach Anthropic: Could not resolve host: api.anthropic.com.");
    }
    transport.fail = test::ScriptedHTTPTransport::Fail::cancelled;
    // Cancellation keeps its own type, so callers can tell a stopped request from a failed one.
    EXPECT_THROW(AnthropicAsk::send(transport, request, {}), CancellationError);
}

}  // namespace
}  // namespace velmora
