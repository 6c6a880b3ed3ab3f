// The cloud Ask runner against an index that velmora-scan really made, with a
// scripted transport in place of the network: the index tools' records and
// digests, the rounds of the conversation, cancellation and the key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "AskAnswers/AnthropicAskRunner.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Messages/AnthropicAsk.hpp"
#include "Messages/AnthropicAskError.hpp"
#include "Platform/CancellationError.hpp"
#include "Query/PromptFormat.hpp"
#include "ScanFixture.hpp"
#include "ScopedTimeZone.hpp"
#include "ScriptedHTTPTransport.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace velmora {
namespace {

using test::allocated;

void writeModified(const fs::path& path, std::size_t bytes, long long modified) {
    test::writeFile(path, std::string(bytes, 'v'));
    const timespec times[2] = {{modified, 0}, {modified, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

using Kind = AnswerBlock::Kind;
constexpr const char* scanId = "ask-scan";
constexpr const char* apiKey = "sk-ant-api03-SECRETSECRETSECRETSECRETSECRET";

// A home folder with downloads, a document, a photo and two developer caches,
// walked, classified, rolled up and searched for caches by velmora-scan.
class CloudAsk : public ::testing::Test {
protected:
    static inline test::TempDir* dir = nullptr;
    static inline std::string home;
    static inline std::shared_ptr<IndexStore> store;

    static void SetUpTestSuite() {
        dir = new test::TempDir();
        home = test::realPath(dir->path()) + "/home";
        const fs::path h(home);
        writeModified(h / "Downloads/installer.dmg", 1'500'000, 1'710'072'000);  // 2024-03-10 12:00 UTC
        writeModified(h / "Downloads/notes.txt", 4'000, 1'710'936'000);          // 2024-03-20 12:00 UTC
        writeModified(h / "Documents/report.pdf", 300'000, 1'685'620'800);       // 2023-06-01 12:00 UTC
        writeModified(h / "Pictures/photo.jpg", 600'000, 1'714'910'400);         // 2024-05-05 12:00 UTC
        writeModified(h / ".npm/_cacache/content-v2/blob", 200'000, 1'700'000'000);
        writeModified(h / ".cache/pip/http/blob", 100'000, 1'700'000'000);
        writeModified(h / "Applications/Editor.app/Contents/MacOS/Editor", 400'000, 1'700'000'000);
        test::writeFile(h / "Applications/Editor.app/Contents/Info.plist",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>CFBundleIdentifier</key><string>org.example.editor</string>"
                        "<key>CFBundleName</key><string>Editor</string></dict></plist>\n");
        const std::string database = (dir->path() / "index.sqlite").string();
        // The detectors look in the home folder; the other steps get a HOME
        // of their own, so that nothing they keep lands in the scanned tree.
        const std::string otherHome = (dir->path() / "other-home").string();
        fs::create_directories(otherHome);
        for (const auto& args :
             std::vector<std::vector<std::string>>{{"scan", home, "--db", database, "--scan-id", scanId},
                                                   {"classify", "--scan-id", scanId, "--db", database},
                                                   {"rollup", "--scan-id", scanId, "--db", database},
                                                   {"dev-caches", "--scan-id", scanId, "--db", database}}) {
            const std::string runHome = args.front() == "dev-caches" ? home : otherHome;
            const auto result = test::runProgram(VELMORA_SCAN_BINARY, args, {"HOME=" + runHome});
            ASSERT_EQ(result.exitCode, 0) << args.front() << ": " << result.out << result.err;
        }
        store = std::make_shared<IndexStore>(database);
    }

    static void TearDownTestSuite() {
        store.reset();
        delete dir;
        dir = nullptr;
    }

    test::ScopedTimeZone zone{"UTC"};
    IndexQuery query() const { return IndexQuery(store, scanId, home); }

    AnthropicAskRunner::ToolResult execute(const std::string& name, const json& input) const {
        return AnthropicAskRunner::execute(name, input, query(), AnthropicAskRunner::digestBudget);
    }
};

// The first line of a digest.
std::string first(const std::string& digest) {
    return digest.substr(0, digest.find('\n'));
}

TEST_F(CloudAsk, EachToolReadsTheIndexForItsRecordAndDigest) {
    const fs::path h(home);
    const std::string dmg = PromptFormat::bytes(allocated(h / "Downloads/installer.dmg"));
    const std::string photo = PromptFormat::bytes(allocated(h / "Pictures/photo.jpg"));
    const std::string notes = PromptFormat::bytes(allocated(h / "Downloads/notes.txt"));
    const fs::path editor = h / "Applications/Editor.app/Contents";
    const std::string app =
        PromptFormat::bytes(allocated(editor / "MacOS/Editor") + allocated(editor / "Info.plist"));
    const std::string downloads =
        PromptFormat::bytes(allocated(h / "Downloads/installer.dmg") + allocated(h / "Downloads/notes.txt"));
    const struct {
        std::string tool;
        json input;
        std::string title;
        std::vector<std::string> chips;
        Kind kind;
        std::vector<std::string> lines;  // the digest's first lines
    } cases[] = {
        {"search_files",
         {{"category", "Media"},
          {"folder", "~/Pictures"},
          {"min_size_mb", 0},
          {"modified_after", "2024-01-01"},
          {"modified_before", " 2025-01-01"},
          {"sort", "oldestModified"}},
         "Files",
         {"category: Media", "in: ~/Pictures", "modified from: 2024-01-01", "modified before: 2025-01-01",
          "sort: oldestModified"},
         Kind::files,
         {"Matches: 1 file, " + photo + ". Showing 1.", "\"~/Pictures/photo.jpg\" | " + photo}},
        {"search_files",
         {{"min_size_mb", "1"}, {"category", "Music"}, {"sort", "biggest"}, {"added_after", "last spring"}},
         "Files",
         {"sort: largest"},
         Kind::files,
         {"Matches: 1 file, " + dmg + ". Showing 1.", "\"~/Downloads/installer.dmg\" | " + dmg}},
        {"top_folders",
         {{"folder", "~/Downloads"}, {"limit", 1}},
         "Largest folders",
         {"in: ~/Downloads", "limit: 1"},
         Kind::folders,
         {"\"~/Downloads\": " + downloads + ", 2 files. Largest children:",
          "\"~/Downloads/installer.dmg\" | " + dmg + " | 1 file", ""}},
        {"top_folders",
         {{"folder", ""}},
         "Largest folders",
         {"in: home", "limit: 10"},
         Kind::folders,
         {first(execute("top_folders", json::object()).digest)}},
        {"top_apps",
         {{"limit", 3}},
         "Apps by size",
         {"limit: 3"},
         Kind::apps,
         {"Apps by disk use (the app plus its data folder):", "\"Editor\" (\"org.example.editor\") | " + app,
          ""}},
        {"app_cost",
         {{"app", "Editor"}},
         "App",
         {"app: Editor"},
         Kind::app,
         {"\"Editor\" (\"org.example.editor\"): " + app + ".", "other | " + app,
          "Largest items:", "\"~/Applications/Editor.app/Contents/MacOS/Editor\" | "}},
        {"app_cost",
         {{"app", "pip"}},
         "App",
         {"app: pip"},
         Kind::app,
         {"No single app matches \"pip\".", ""}},
        {"app_cost", {{"app", 7}}, "App", {"app: "}, Kind::app, {"No single app matches \"\".", ""}},
        {"dev_caches",
         {{"limit", "2"}},
         "Developer caches",
         {"limit: 2"},
         Kind::devCaches,
         {"Developer caches: 200.7 KB total.", "Node | 200.7 KB | 1 location",
          "Largest locations:", "\"~/.npm/_cacache\" | Node | 200.7 KB", ""}},
        {"changes_in_range",
         {{"start", "2024-06-01"}, {"end", "2024-03-01"}, {"field", "modified"}, {"folder", "~/Downloads"}},
         "Date range",
         {"modified from: 2024-03-01", "before: 2024-06-01", "in: ~/Downloads"},
         Kind::range,
         {"Files modified from 2024-03-01 to before 2024-06-01: 2 files, " + downloads + "."}},
        {"changes_in_range",
         {{"start", "2024-13-01"}, {"end", "2024-06-01"}, {"field", "modified"}},
         "Date range",
         {"not dates"},
         Kind::notice,
         {"Dates must be yyyy-MM-dd. Call again with valid dates.", ""}},
        {"changes_in_range",
         {{"start", "2024-03-01"}},
         "Date range",
         {"not dates"},
         Kind::notice,
         {"Dates must be yyyy-MM-dd. Call again with valid dates.", ""}},
        {"Search_Files",
         json::object(),
         "Search_Files",
         {},
         Kind::notice,
         {"Unknown tool Search_Files.", ""}},
    };
    for (const auto& c : cases) {
        const auto result = execute(c.tool, c.input);
        EXPECT_EQ(result.call.tool, c.tool) << c.input.dump();
        EXPECT_EQ(result.call.title, c.title) << c.input.dump();
        EXPECT_EQ(result.call.chips, c.chips) << c.input.dump();
        EXPECT_EQ(result.call.block.kind(), c.kind) << c.input.dump();
        // An empty expected line stands for the end of the digest.
        const auto lines = test::lines(result.digest + "\n");
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            if (c.lines[i].empty()) {
                EXPECT_EQ(lines.size(), i) << result.digest;
                break;
            }
            ASSERT_LT(i, lines.size()) << result.digest;
            EXPECT_TRUE(lines[i].starts_with(c.lines[i])) << lines[i] << " / " << c.lines[i];
        }
    }
    // The notice cards of calls that could not run.
    EXPECT_EQ(execute("Search_Files", json::object()).call.block, AnswerBlock::notice(AnswerNotice::empty));
    // The folder listing of the empty folder is the scan's own top folder.
    EXPECT_EQ(execute("top_folders", {{"folder", ""}}).call.block,
              execute("top_folders", json::object()).call.block);
}

TEST_F(CloudAsk, LimitsSizesAndDatesAreReadAsTheModelMeantOrIgnored) {
    const struct {
        json limit;
        std::int64_t rows;
    } limits[] = {{"5", 5},
                  {0, 1},
                  {50, 20},
                  {json(), 10},
                  {json::parse("1e30"), 20},
                  {"99999999999999999999", 20},
                  {"ten", 10},
                  {-3, 1},
                  {2.9, 2},
                  {"-99999999999999999999", 1}};
    for (const auto& c : limits) {
        json input = json::object();
        if (!c.limit.is_null()) input["limit"] = c.limit;
        const auto result = execute("top_folders", input);
        EXPECT_EQ(result.call.chips.back(), "limit: " + std::to_string(c.rows)) << c.limit.dump();
        const auto search = execute("search_files", input);
        ASSERT_TRUE(search.call.block.as<FileSearchResult>()) << c.limit.dump();
        EXPECT_EQ(search.call.block.as<FileSearchResult>()->filter.limit, c.rows) << c.limit.dump();
    }
    // Only a limit of 1 or more lists rows: 0 is read as 1.
    EXPECT_EQ(execute("search_files", {{"limit", 0}}).call.block.as<FileSearchResult>()->files.size(), 1u);

    const struct {
        json input;
        std::optional<std::int64_t> minBytes;
        std::int64_t matches;
    } filters[] = {
        {{{"min_size_mb", 10'000'000'000'000}}, std::numeric_limits<std::int64_t>::max(), 0},
        {{{"min_size_mb", "99999999999999999999"}}, std::numeric_limits<std::int64_t>::max(), 0},
        {{{"min_size_mb", -5}}, 0, 8},
        {{{"min_size_mb", "1.5"}}, std::nullopt, 8},
        {{{"modified_before", "2025-04-31"}}, std::nullopt, 8},
        {{{"modified_before", "2024-03-20"}}, std::nullopt, 5},
    };
    for (const auto& c : filters) {
        const auto result = execute("search_files", c.input);
        const auto* found = result.call.block.as<FileSearchResult>();
        ASSERT_TRUE(found) << c.input.dump();
        EXPECT_EQ(found->filter.minBytes, c.minBytes) << c.input.dump();
        EXPECT_EQ(found->matchCount, c.matches) << c.input.dump();
        EXPECT_TRUE(result.digest.starts_with("Matches: " + std::to_string(c.matches) +
                                              (c.matches == 1 ? " file," : " files,")))
            << result.digest;
    }
    EXPECT_EQ(execute("search_files", {{"modified_before", "2025-04-31"}}).call.chips,
              std::vector<std::string>{"sort: largest"});
}

TEST(CloudAskTools, AFailingIndexReadIsToldToTheModelAndShownAsANotice) {
    test::ScopedTimeZone zone("UTC");
    test::TempDir dir;
    const std::string home = test::realPath(dir.path()) + "/home";
    test::writeFixtureHome(home);
    auto store = std::make_shared<IndexStore>(dir / "index.sqlite");
    test::workflowScan(*store, "S", home);
    store->write([](SQLiteDatabase& db) {
        db.execute("DROP TABLE scan_records");
        db.execute("DROP TABLE app_rollups");
        db.execute("DROP TABLE dev_caches");
    });
    const IndexQuery query(store, "S", home);
    const struct {
        std::string tool;
        json input;
        std::vector<std::string> chips;
    } cases[] = {
        {"search_files", {{"sort", "newestAdded"}}, {"sort: newestAdded"}},
        {"top_folders", {{"limit", 4}}, {"in: home", "limit: 4"}},
        {"top_apps", {{"limit", 4}}, {}},
        {"app_cost", {{"app", "Editor"}}, {"app: Editor"}},
        {"dev_caches", json::object(), {}},
        {"changes_in_range",
         {{"start", "2024-01-01"}, {"end", "2024-02-01"}},
         {"added from: 2024-01-01", "before: 2024-02-01"}},
    };
    for (const auto& c : cases) {
        const auto result = AnthropicAskRunner::execute(c.tool, c.input, query, 6000);
        EXPECT_TRUE(result.digest.starts_with("The index query failed: ")) << c.tool << ": " << result.digest;
        EXPECT_GT(result.digest.size(), std::string("The index query failed: ").size()) << c.tool;
        EXPECT_EQ(result.call.block, AnswerBlock::notice(AnswerNotice::empty)) << c.tool;
        EXPECT_EQ(result.call.chips, c.chips) << c.tool;
    }
}

TEST(CloudAskTools, RecordsCompareByContentNotByIdentifier) {
    const AskToolCall a("top_apps", "Apps by size", {"limit: 3"}, AnswerBlock::notice(AnswerNotice::empty));
    const AskToolCall b("top_apps", "Apps by size", {"limit: 3"}, AnswerBlock::notice(AnswerNotice::empty));
    const AskToolCall c("top_apps", "Apps by size", {"limit: 4"}, AnswerBlock::notice(AnswerNotice::empty));
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.id.size(), 36u);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
}

// One Messages response as JSON text.
std::string response(const std::string& stopReason, const json& content) {
    return json{{"id", "msg_1"}, {"type", "message"}, {"stop_reason", stopReason}, {"content", content}}
        .dump();
}

json toolUse(const std::string& id, const std::string& name, const json& input) {
    return json{{"type", "tool_use"}, {"id", id}, {"name", name}, {"input", input}};
}

json textBlock(const std::string& text) {
    return json{{"type", "text"}, {"text", text}};
}

class CloudAskRuns : public CloudAsk {
protected:
    std::shared_ptr<test::ScriptedHTTPTransport> transport = std::make_shared<test::ScriptedHTTPTransport>();
    // 2024-10-04 12:00 UTC.
    Date now = Date{std::chrono::hours{24 * 20000 + 12}};
    std::vector<AskToolCall> cards;
    // The key as the user gave it; every request must carry it cleaned.
    std::string key = apiKey;

    std::string run(const std::string& question, std::stop_token stop = {}, std::string runHome = home) {
        const AnthropicAskRunner runner(key, "claude-haiku-5-5", IndexQuery(store, scanId, runHome), now,
                                        transport);
        return runner.run(
            question, [this](const AskToolCall& call) { cards.push_back(call); }, stop);
    }

    json body(std::size_t request) const { return json::parse(transport->sent().at(request).body); }
};

TEST_F(CloudAskRuns, AnswerWithoutToolsReturnsItsTextAndShowsNoCard) {
    // A key pasted with quotes, a blank and a line break around it.
    key = std::string(" \"") + apiKey + "\"\n";
    transport->then(
        200, response("end_turn", json::array({textBlock("Your "), textBlock("downloads are small.")})));
    EXPECT_EQ(run("What is in ~/Downloads?"), "Your downloads are small.");
    EXPECT_TRUE(cards.empty());
    ASSERT_EQ(transport->sent().size(), 1u);
    const HTTPRequest request = transport->sent()[0];
    EXPECT_EQ(request.url, "https://api.anthropic.com/v1/messages");
    EXPECT_EQ(request.method, "POST");
    const std::vector<std::pair<std::string, std::string>> headers{
        {"content-type", "application/json"}, {"x-api-key", apiKey}, {"anthropic-version", "2023-06-01"}};
    EXPECT_EQ(request.headers, headers);
    // Slashes of the question and the home folder go as they are.
    EXPECT_NE(request.body.find(R"("content":"What is in ~/Downloads?")"), std::string::npos) << request.body;
    EXPECT_NE(request.body.find("The home folder is " + home + "."), std::string::npos) << request.body;
    EXPECT_EQ(request.body.find("\\/"), std::string::npos) << request.body;
    const json sent = body(0);
    std::vector<std::string> keys;
    for (const auto& [name, value] : sent.items()) keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"max_tokens", "messages", "model", "output_config", "system",
                                              "tool_choice", "tools"}));
    EXPECT_EQ(sent["model"], "claude-haiku-5-5");
    EXPECT_EQ(sent["max_tokens"], 2048);
    EXPECT_EQ(sent["tools"], AnthropicAsk::toolDefinitions());
    EXPECT_EQ(sent["messages"], json::parse(R"([{"role":"user","content":"What is in ~/Downloads?"}])"));
    EXPECT_TRUE(
        sent["system"].get<std::string>().starts_with("You answer questions about the files on this computer "
                                                      "using the Velmora scan index. Today is 2024-10-04. "
                                                      "The home folder is " +
                                                      home + ". "));

    // A tool-use stop without tool-use blocks is an answer too.
    transport->then(200, response("tool_use", json::array({textBlock("Nothing to look up.")})));
    EXPECT_EQ(run("Hello?"), "Nothing to look up.");
    EXPECT_TRUE(cards.empty());
}

TEST_F(CloudAskRuns, TwoToolCallsRunInOrderAndTheirResultsGoBackTogether) {
    const json asked =
        json::array({textBlock("Let me look."), toolUse("tu_1", "top_folders", {{"folder", "~/Downloads"}}),
                     toolUse("tu_2", "dev_caches", {{"limit", 3}})});
    transport->then(200, response("tool_use", asked));
    transport->then(200, response("end_turn", json::array({textBlock("Downloads hold 2 files.")})));
    std::size_t sentBeforeCards = 0;
    const AnthropicAskRunner runner(apiKey, "claude-haiku-5-5", query(), now, transport);
    const std::string answer = runner.run("Where does my space go?", [&](const AskToolCall& call) {
        sentBeforeCards = transport->sent().size();
        cards.push_back(call);
    });
    EXPECT_EQ(answer, "Downloads hold 2 files.");
    // Each card is reported after its tool ran and before its result was sent.
    EXPECT_EQ(sentBeforeCards, 1u);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], execute("top_folders", {{"folder", "~/Downloads"}}).call);
    EXPECT_EQ(cards[1], execute("dev_caches", {{"limit", 3}}).call);

    ASSERT_EQ(transport->sent().size(), 2u);
    const json messages = body(1)["messages"];
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], json({{"role", "user"}, {"content", "Where does my space go?"}}));
    EXPECT_EQ(messages[1], json({{"role", "assistant"}, {"content", asked}}));
    const json results =
        json::array({{{"type", "tool_result"},
                      {"tool_use_id", "tu_1"},
                      {"content", execute("top_folders", {{"folder", "~/Downloads"}}).digest}},
                     {{"type", "tool_result"},
                      {"tool_use_id", "tu_2"},
                      {"content", execute("dev_caches", {{"limit", 3}}).digest}}});
    EXPECT_EQ(messages[2], json({{"role", "user"}, {"content", results}}));
    EXPECT_EQ(body(1)["system"], body(0)["system"]);
}

TEST_F(CloudAskRuns, AModelThatAlwaysAsksGetsSixRoundsAndSevenRequests) {
    // Blocks without a name, an input or an id still run, as an unknown tool.
    transport->reply(200, response("tool_use", json::array({textBlock("again"), json{{"type", "tool_use"}},
                                                            toolUse("tu", "top_apps", {{"limit", "2"}})})));
    EXPECT_EQ(run("Which apps are big?"), "again");
    EXPECT_EQ(transport->sent().size(), 7u);
    ASSERT_EQ(cards.size(), 12u);
    EXPECT_EQ(cards[0].tool, "");
    EXPECT_EQ(cards[1].chips, std::vector<std::string>{"limit: 2"});
    const json last = body(6)["messages"];
    EXPECT_EQ(last.size(), 13u);
    EXPECT_EQ(last[12]["content"][0],
              json({{"type", "tool_result"}, {"tool_use_id", ""}, {"content", "Unknown tool ."}}));
}

TEST_F(CloudAskRuns, CancellationStaysCancellationAndDeliveredCardsStay) {
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(run("Anything?", stopped.get_token()), CancellationError);
    EXPECT_TRUE(transport->sent().empty());

    transport->then(200, response("tool_use", json::array({toolUse("tu_1", "top_apps", json::object())})));
    transport->fail = test::ScriptedHTTPTransport::Fail::cancelled;
    EXPECT_THROW(run("Which apps?"), CancellationError);
    EXPECT_EQ(transport->sent().size(), 2u);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].title, "Apps by size");

    // A stop asked for while a tool round runs ends the run before the next request.
    std::stop_source later;
    transport = std::make_shared<test::ScriptedHTTPTransport>();
    transport->reply(200, response("tool_use", json::array({toolUse("tu_1", "top_apps", json::object())})));
    const AnthropicAskRunner runner(apiKey, "m", query(), now, transport);
    EXPECT_THROW(runner.run(
                     "Which apps?", [&](const AskToolCall&) { later.request_stop(); }, later.get_token()),
                 CancellationError);
    EXPECT_EQ(transport->sent().size(), 1u);
}

TEST_F(CloudAskRuns, TheKeyReachesNoErrorTextAndNoLogLine) {
    const struct {
        int status;
        std::string body;
        test::ScriptedHTTPTransport::Fail fail;
    } cases[] = {
        {401, R"({"error":{"message":"invalid x-api-key"}})", test::ScriptedHTTPTransport::Fail::none},
        {400, R"({"error":{"message":"bad request"}})", test::ScriptedHTTPTransport::Fail::none},
        {502, "<html>bad gateway</html>", test::ScriptedHTTPTransport::Fail::none},
        {200, response("refusal", json::array()), test::ScriptedHTTPTransport::Fail::none},
        {0, "", test::ScriptedHTTPTransport::Fail::network},
    };
    for (const auto& c : cases) {
        transport->reply(c.status, c.body);
        transport->fail = c.fail;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        std::string text;
        try {
            run("Which apps?");
            ADD_FAILURE() << "answered";
        } catch (const AnthropicAskError& error) {
            text = error.errorDescription();
        }
        const std::string logged =
            testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        EXPECT_FALSE(text.empty()) << c.body;
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
        EXPECT_EQ(logged.find("SECRET"), std::string::npos) << logged;
    }
    for (const auto& request : transport->sent()) EXPECT_EQ(request.body.find("SECRET"), std::string::npos);
}

TEST_F(CloudAskRuns, TextThatIsNotUTF8IsSentWithReplacementCharacters) {
    transport->then(200, response("end_turn", json::array({textBlock("ok")})));
    EXPECT_EQ(run("Why is \xFF big?", {}, "/home/ann\xFF"), "ok");
    const json sent = body(0);
    EXPECT_NE(sent["system"].get<std::string>().find("The home folder is /home/ann\uFFFD."),
              std::string::npos);
    EXPECT_EQ(sent["messages"][0]["content"], "Why is \uFFFD big?");
}

}  // namespace
}  // namespace velmora
