#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"

#include "Messages/AnthropicAsk.hpp"
#include "Messages/AnthropicAskError.hpp"
#include "ScopedTimeZone.hpp"
#include "ScriptedHTTPTransport.hpp"

namespace velmora {
namespace {

// The failure of reading one response, or none when it reads.
std::optional<AnthropicAskError> failure(int status, const std::string& body) {
    try {
        (void)AnthropicAsk::answerText(HTTPResponse{status, body});
    } catch (const AnthropicAskError& error) {
        return error;
    }
    return std::nullopt;
}

TEST(AnthropicAsk, ReadingAResponseInItsOrder) {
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
        {200, R"({"stop_reason":"refusal","content":[{"type":"text","text":"a"}]})",
         AnthropicAskError::Kind::refused, "The model declined this question."},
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
    EXPECT_EQ(AnthropicAsk::answerText({200, R"({"content":[]})"}), "");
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
        ADD_FAILURE() << "sent";
    } catch (const AnthropicAskError& error) {
        EXPECT_EQ(error.kind(), AnthropicAskError::Kind::network);
        EXPECT_EQ(error.errorDescription(),
                  "Could not reach Anthropic: Could not resolve host: api.anthropic.com.");
    }
    transport.fail = test::ScriptedHTTPTransport::Fail::cancelled;
    EXPECT_THROW(AnthropicAsk::send(transport, request, {}), CancellationError);
}

TEST(AnthropicAsk, StatusesAndBodiesGiveTheirSentences) {
    const struct {
        int status;
        std::string body;
        std::string sentence;
    } cases[] = {
        {401, R"({"error":{"message":"invalid x-api-key"}})",
         "Anthropic did not accept your API key. Re-enter it in AI and agents, Your API key."},
        {429, R"({"error":{"message":"slow down"}})",
         "Anthropic is rate limiting this key. Try again in a minute."},
        {429, "Too Many Requests", "Anthropic sent a response Velmora could not read."},
        {500, R"({"error":"flat"})", "Anthropic returned 500: error"},
        {200, R"({"content":"x"})", "Anthropic sent a response Velmora could not read."},
        {200, R"([{"type":"text","text":"a"}])", "Anthropic sent a response Velmora could not read."},
    };
    for (const auto& c : cases) {
        const auto error = failure(c.status, c.body);
        ASSERT_TRUE(error) << c.body;
        EXPECT_EQ(error->errorDescription(), c.sentence) << c.body;
        EXPECT_STREQ(error->what(), c.sentence.c_str());
    }
}

TEST(AnthropicAsk, KeysAreCleanedAndChecked) {
    EXPECT_EQ(AnthropicAsk::cleanKey(" \"sk-ant-api03-AbC_9\"\n"), "sk-ant-api03-AbC_9");
    EXPECT_EQ(AnthropicAsk::cleanKey(""), "");
    EXPECT_EQ(AnthropicAsk::cleanKey("sk-ant\u200B-\u00E9x"), "sk-ant-x");

    const std::string key39 = "sk-ant-" + std::string(32, 'a');
    ASSERT_EQ(key39.size(), 39u);
    const std::string token50 = "sk-ant-oat" + std::string(40, 'b');
    const struct {
        std::string text;
        bool looksLikeKey;
        bool subscription;
    } cases[] = {
        {key39, false, false},
        {key39 + "a", true, false},
        {token50, false, true},
        {"sk-ant-oa" + std::string(40, 'c'), true, false},
        {"sk-ans-" + std::string(40, 'd'), false, false},
        {std::string(50, 'e'), false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnthropicAsk::looksLikeKey(c.text), c.looksLikeKey) << c.text;
        EXPECT_EQ(AnthropicAsk::isSubscriptionToken(c.text), c.subscription) << c.text;
    }
}

TEST(AnthropicAsk, CaptionsSpeakOfThisComputer) {
    EXPECT_EQ(AnthropicAsk::banner(PlatformWords::macOS()),
              "This question and the tool results leave your Mac");
    EXPECT_EQ(AnthropicAsk::banner(), "This question and the tool results leave your computer");
    EXPECT_EQ(
        AnthropicAsk::label,
        "Answer from Anthropic through your API key, using the tool results shown. Check before deleting.");
    EXPECT_EQ(AnthropicAsk::maxToolRounds, 6);
}

TEST(AnthropicAsk, AskRequestCarriesTheKeyOnlyInItsHeaderAndTheSevenKeys) {
    const nlohmann::json messages =
        nlohmann::json::array({{{"role", "user"}, {"content", "What is in ~/a/b?"}}});
    const HTTPRequest request = AnthropicAsk::request(
        " sk-ant-secret\n", AnthropicAsk::requestBody("claude-haiku-5-5", "Home is /home/\xFF", messages));
    EXPECT_EQ(request.url, "https://api.anthropic.com/v1/messages");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.timeout, std::chrono::seconds(60));
    const std::vector<std::pair<std::string, std::string>> headers{{"content-type", "application/json"},
                                                                   {"x-api-key", "sk-ant-secret"},
                                                                   {"anthropic-version", "2023-06-01"}};
    EXPECT_EQ(request.headers, headers);
    EXPECT_EQ(request.body.find("sk-ant-secret"), std::string::npos);
    EXPECT_NE(request.body.find(R"("content":"What is in ~/a/b?")"), std::string::npos);  // "/" as it is

    const auto body = nlohmann::json::parse(request.body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"max_tokens", "messages", "model", "output_config", "system",
                                              "tool_choice", "tools"}));
    EXPECT_EQ(body["model"], "claude-haiku-5-5");
    EXPECT_EQ(body["max_tokens"], 2048);
    EXPECT_TRUE(body["max_tokens"].is_number_integer());
    EXPECT_EQ(body["system"], "Home is /home/\uFFFD");
    EXPECT_EQ(body["tool_choice"], nlohmann::json({{"type", "auto"}}));
    EXPECT_EQ(body["output_config"], nlohmann::json({{"effort", "low"}}));
    EXPECT_EQ(body["messages"], messages);
    EXPECT_EQ(body["tools"], AnthropicAsk::toolDefinitions());
}

TEST(AnthropicAsk, SixToolDefinitionsInOrderWithTheirSchemas) {
    const auto limit = nlohmann::json::parse(R"({"type":"integer","minimum":1,"maximum":20})");
    const auto date = nlohmann::json::parse(R"({"type":"string","description":"yyyy-MM-dd"})");
    const auto schema = [](nlohmann::json properties, nlohmann::json required) {
        return nlohmann::json{{"type", "object"},
                              {"properties", std::move(properties)},
                              {"required", std::move(required)},
                              {"additionalProperties", false}};
    };
    const nlohmann::json expected = nlohmann::json::array({
        {{"name", "search_files"},
         {"description",
          "Find files in the scan index by category, folder, size and dates. Returns totals and the top "
          "files."},
         {"input_schema",
          schema(
              {{"category",
                nlohmann::json::parse(
                    R"({"type":"string","enum":["Apps","SystemData","DevCache","Media","Documents","Other"]})")},
               {"folder",
                nlohmann::json::parse(R"({"type":"string","description":)"
                                      R"("Only files inside this folder, for example ~/Downloads."})")},
               {"min_size_mb", nlohmann::json::parse(R"({"type":"integer","minimum":0})")},
               {"added_after", date},
               {"added_before", date},
               {"modified_after", date},
               {"modified_before", date},
               {"sort", nlohmann::json::parse(
                            R"({"type":"string","enum":["largest","newestAdded","oldestModified"]})")},
               {"limit", limit}},
              nlohmann::json::array())}},
        {{"name", "top_folders"},
         {"description",
          "List the largest folders and files directly inside a folder (home folder when empty)."},
         {"input_schema",
          schema({{"folder", {{"type", "string"}}}, {"limit", limit}}, nlohmann::json::array())}},
        {{"name", "top_apps"},
         {"description", "List apps by total disk use, the app plus its data folder."},
         {"input_schema", schema({{"limit", limit}}, nlohmann::json::array())}},
        {{"name", "app_cost"},
         {"description", "One app's disk use and largest items, by name or app id."},
         {"input_schema", schema({{"app", {{"type", "string"}}}}, nlohmann::json::array({"app"}))}},
        {{"name", "dev_caches"},
         {"description", "Developer caches by detector with each location's detector tier."},
         {"input_schema", schema({{"limit", limit}}, nlohmann::json::array())}},
        {{"name", "changes_in_range"},
         {"description",
          "Files added or modified between two dates: totals, categories, folders, largest files."},
         {"input_schema",
          schema(
              {{"start", nlohmann::json::parse(R"({"type":"string","description":"yyyy-MM-dd, inclusive"})")},
               {"end", nlohmann::json::parse(R"({"type":"string","description":"yyyy-MM-dd, exclusive"})")},
               {"field", nlohmann::json::parse(R"({"type":"string","enum":["added","modified"]})")},
               {"folder", {{"type", "string"}}}},
              nlohmann::json::array({"start", "end"}))}},
    });
    EXPECT_EQ(AnthropicAsk::toolDefinitions(), expected);
    // Their source texts are the Mac's.
    const auto mac = AnthropicAsk::toolDefinitions(PlatformWords::macOS());
    EXPECT_EQ(mac[2]["description"], "List apps by total disk use, bundle plus data in ~/Library.");
    EXPECT_EQ(mac[3]["description"], "One app's disk use and largest items, by name or bundle id.");
}

TEST(AnthropicAsk, IntegerReadsNumbersAndDigitTextsAndSaturates) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    const struct {
        nlohmann::json value;
        std::optional<std::int64_t> integer;
    } cases[] = {
        {5, 5},
        {-3, -3},
        {nlohmann::json::parse("7.9"), 7},
        {nlohmann::json::parse("-7.9"), -7},
        {nlohmann::json::parse("1e30"), max},
        {nlohmann::json::parse("-1e30"), min},
        {nlohmann::json::parse("18446744073709551615"), max},
        {nlohmann::json::parse("9223372036854775807"), max},
        {"5", 5},
        {"+12", 12},
        {"-12", -12},
        {"007", 7},
        {"99999999999999999999", max},
        {"-99999999999999999999", min},
        {"9223372036854775808", max},
        {"-9223372036854775808", min},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5.0", std::nullopt},
        {"five", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {nlohmann::json::array({1}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AnthropicAsk::integer(c.value), c.integer) << c.value.dump();
}

TEST(AnthropicAsk, DayReadsOnlyRealDaysAsText) {
    test::ScopedTimeZone zone("Europe/Berlin");
    const struct {
        nlohmann::json value;
        std::optional<std::string> startUTC;  // stored text of the day's first moment
    } cases[] = {
        {"2025-03-14", "2025-03-13 23:00:00.000"},
        {" \t2025-07-01\t ", "2025-06-30 22:00:00.000"},
        {"2025-03-14-abc", "2025-03-13 23:00:00.000"},
        {"2025--03--14", "2025-03-13 23:00:00.000"},
        {"2024-02-29", "2024-02-28 23:00:00.000"},
        {"1900-01-01", "1899-12-31 23:00:00.000"},
        {"2025-04-31", std::nullopt},
        {"2025-02-29", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-00-10", std::nullopt},
        {"2025-01-32", std::nullopt},
        {"2025-03", std::nullopt},
        {"1899-12-31", std::nullopt},
        {"2201-01-01", std::nullopt},
        {"2025-03-14-15", std::nullopt},
        {"2025-03-14\n", std::nullopt},
        {"2025/03/14", std::nullopt},
        {20250314, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto date = AnthropicAsk::day(c.value);
        EXPECT_EQ(date.has_value(), c.startUTC.has_value()) << c.value.dump();
        if (date && c.startUTC) {
            EXPECT_EQ(StoredDateCodec::text(*date), *c.startUTC) << c.value.dump();
        }
    }
}

}  // namespace
}  // namespace velmora
