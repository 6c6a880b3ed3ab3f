#include <gtest/gtest.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "AskAnswers/ExplainItemAnthropicRunner.hpp"
#include "Explain/ExplainItemPrompt.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/AnthropicAskError.hpp"
#include "Platform/CancellationError.hpp"
#include "ScriptedHTTPTransport.hpp"

using namespace velmora;

namespace {

const std::string key = "sk-ant-api03-SECRETKEYvalue_0123456789";

using FakeTransport = test::ScriptedHTTPTransport;

class RecordingLog : public SystemLog {
public:
    std::vector<std::string> lines;
    void write(std::string_view, std::string_view, Level, std::string_view message) override {
        lines.emplace_back(message);
    }
};

struct Fixture {
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    std::shared_ptr<RecordingLog> sink = std::make_shared<RecordingLog>();
    Logger log{"test", "core.scan", sink};
    PathContext context;

    Fixture() {
        context.path = "/home/ann/.cache/pip";
        context.isIndexed = true;
        context.isDirectory = true;
        context.bytes = 4096;
    }

    ExplainItemAnthropicRunner runner(std::string apiKey = key) {
        return ExplainItemAnthropicRunner(std::move(apiKey), "claude-haiku-5-5", transport, log);
    }
    void reply(int status, std::string body) { transport->answer = HTTPResponse{status, std::move(body)}; }

    // The failure of one explanation, as the user would see it.
    AnthropicAskError failure() {
        try {
            runner().explain(context, std::nullopt, "/home/ann");
        } catch (const AnthropicAskError& error) {
            return error;
        }
        ADD_FAILURE() << "no AnthropicAskError";
        return AnthropicAskError::badResponse();
    }
};

std::string textReply(const std::string& text, const std::string& stopReason = "end_turn") {
    return nlohmann::json{{"content", {{{"type", "text"}, {"text", text}}}}, {"stop_reason", stopReason}}
        .dump();
}

}  // namespace

TEST(ExplainItemAnthropicRunner, RequestCarriesTheBodyKeysHeadersAndCleanedKey) {
    Fixture f;
    f.reply(200, textReply("  pip keeps downloaded wheels here.\n"));
    EXPECT_EQ(f.runner(" " + key + "\n").explain(f.context, std::nullopt, "/home/ann"),
              "pip keeps downloaded wheels here.");

    ASSERT_EQ(f.transport->sent().size(), 1u);
    const HTTPRequest request = f.transport->sent().front();
    EXPECT_EQ(request.url, "https://api.anthropic.com/v1/messages");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.timeout, std::chrono::seconds(60));
    ASSERT_TRUE(request.header("anthropic-version"));
    EXPECT_EQ(*request.header("anthropic-version"), "2023-06-01");
    ASSERT_TRUE(request.header("content-type"));
    EXPECT_EQ(*request.header("content-type"), "application/json");
    ASSERT_TRUE(request.header("x-api-key"));
    EXPECT_EQ(*request.header("x-api-key"), key);  // blanks and the line break are gone

    auto body = nlohmann::json::parse(request.body);
    EXPECT_EQ(body, ExplainItemPrompt::anthropicBody(f.context, std::nullopt, "claude-haiku-5-5", "/home/ann"));
    EXPECT_EQ(body["max_tokens"], 300);
    EXPECT_FALSE(body.contains("tools"));
    EXPECT_FALSE(body.contains("temperature"));
    // Forward slashes are written as they are.
    EXPECT_NE(request.body.find("~/.cache/pip"), std::string::npos);
    EXPECT_EQ(request.body.find(key), std::string::npos);
}

TEST(ExplainItemAnthropicRunner, KeyIsCleanedToLettersDigitsUnderscoreAndDash) {
    EXPECT_EQ(AnthropicAsk::cleanKey(" sk-ant_1\t2\r\n\"é"), "sk-ant_12");
}

TEST(ExplainItemAnthropicRunner, HttpFailuresAndTheirSentences) {
    Fixture f;
    f.reply(401, R"({"type":"error","error":{"type":"authentication_error","message":"invalid x-api-key"}})");
    auto unauthorised = f.failure();
    EXPECT_EQ(unauthorised.kind(), AnthropicAskError::Kind::http);
    EXPECT_EQ(unauthorised.status(), 401);
    EXPECT_EQ(unauthorised.text(), "invalid x-api-key");
    EXPECT_STREQ(unauthorised.what(),
                 "Anthropic did not accept your API key. Re-enter it in AI and agents, Your API key.");

    f.reply(429, R"({"error":{"message":"slow down"}})");
    EXPECT_STREQ(f.failure().what(), "Anthropic is rate limiting this key. Try again in a minute.");

    f.reply(529, R"({"type":"error"})");
    EXPECT_STREQ(f.failure().what(), "Anthropic returned 529: error");

    // The body is read before the status: a 500 that is not JSON is unreadable.
    f.reply(500, "<html>Internal error</html>");
    EXPECT_EQ(f.failure().kind(), AnthropicAskError::Kind::badResponse);
    EXPECT_STREQ(f.failure().what(), "Anthropic sent a response Velmora could not read.");
    f.reply(200, "[1,2]");
    EXPECT_EQ(f.failure().kind(), AnthropicAskError::Kind::badResponse);
    f.reply(200, R"({"content":"text"})");
    EXPECT_EQ(f.failure().kind(), AnthropicAskError::Kind::badResponse);
}

TEST(ExplainItemAnthropicRunner, RefusalsEmptyAnswersAndForbiddenPhrases) {
    Fixture f;
    f.reply(200, textReply("It is a cache.", "refusal"));
    EXPECT_EQ(f.failure().kind(), AnthropicAskError::Kind::refused);
    EXPECT_STREQ(f.failure().what(), "The model declined this question.");

    f.reply(200, nlohmann::json{{"content",
                                 {{{"type", "text"}, {"text", " "}}, {{"type", "text"}, {"text", "\n"}}}}}
                     .dump());
    EXPECT_EQ(f.failure().kind(), AnthropicAskError::Kind::refused);

    f.reply(200, textReply("This cache is Safe To Delete."));
    EXPECT_EQ(f.failure().kind(), AnthropicAskError::Kind::refused);
}

TEST(ExplainItemAnthropicRunner, TextBlocksAreJoinedAndOtherBlocksSkipped) {
    Fixture f;
    f.reply(200, nlohmann::json{{"content",
                                 {{{"type", "text"}, {"text", "pip stores wheels. "}},
                                  {{"type", "tool_use"}, {"text", "ignored"}},
                                  {{"type", "text"}, {"text", 42}},
                                  {{"type", "text"}, {"text", "It rebuilds them."}}}}}
                     .dump());
    EXPECT_EQ(f.runner().explain(f.context, std::nullopt, "/home/ann"),
              "pip stores wheels. It rebuilds them.");
}

TEST(ExplainItemAnthropicRunner, NetworkFailureAndCancellation) {
    Fixture f;
    f.transport->fail = FakeTransport::Fail::network;
    auto network = f.failure();
    EXPECT_EQ(network.kind(), AnthropicAskError::Kind::network);
    EXPECT_STREQ(network.what(), "Could not reach Anthropic: Could not resolve host: api.anthropic.com.");

    f.transport->fail = FakeTransport::Fail::cancelled;
    EXPECT_THROW(f.runner().explain(f.context, std::nullopt, "/home/ann"), CancellationError);
}

TEST(ExplainItemAnthropicRunner, TheKeyIsNeverLoggedNorInAnErrorText) {
    Fixture f;
    std::vector<std::string> texts;
    auto attempt = [&] {
        try {
            f.runner().explain(f.context, std::nullopt, "/home/ann");
        } catch (const std::exception& error) {
            texts.emplace_back(error.what());
        }
    };
    f.reply(401, R"({"error":{"message":"invalid x-api-key"}})");
    attempt();
    f.reply(500, R"({"error":{"message":"overloaded"}})");
    attempt();
    f.reply(200, "not json");
    attempt();
    f.transport->fail = FakeTransport::Fail::network;
    attempt();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(f.sink->lines.size(), 4u);  // every failure is logged once
    for (const auto& text : texts) EXPECT_EQ(text.find("SECRETKEY"), std::string::npos) << text;
    for (const auto& line : f.sink->lines) EXPECT_EQ(line.find("SECRETKEY"), std::string::npos) << line;
}
