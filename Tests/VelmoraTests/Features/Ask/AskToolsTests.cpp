// The on-device model's six index tools on a scanned fixture home: what each
// call asks of the index and shows as chips, the shared call budget under
// overlapping calls, failures told to the model, arguments that do not
// decode, and the lenient reading of the model's dates.
#include <QTest>

#include <limits>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "AppTestRegistry.hpp"
#include "AskIndexFixture.hpp"
#include "Features/Ask/AskDates.hpp"
#include "Features/Ask/AskTools.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/OnDeviceModelError.hpp"
#include "ScopedTimeZone.hpp"

namespace velmora::test {

namespace {

using json = nlohmann::json;

// The six tools over one query, with every recorded call kept.
struct ToolBench {
    IndexQuery query;
    std::mutex lock;
    std::vector<AskToolEvent> events;
    std::shared_ptr<AskRecorder> recorder;
    OnDeviceLanguageModel::Tools tools;

    explicit ToolBench(IndexQuery q) : query(std::move(q)) { fresh(); }

    // A new question: a budget of three calls and no events.
    void fresh() {
        events.clear();
        recorder = std::make_shared<AskRecorder>(3, [this](const AskToolEvent& event) {
            std::lock_guard guard(lock);
            events.push_back(event);
        });
        tools = AskTools::make(query, recorder, 1494);
    }

    const LanguageModelTool& tool(const std::string& name) const {
        for (const auto& tool : tools) {
            if (tool->name() == name) return *tool;
        }
        throw std::runtime_error("no tool " + name);
    }

    // One call of a new question; the event it recorded.
    AskToolEvent call(const std::string& name, const json& arguments, std::string* reply = nullptr) {
        fresh();
        const std::string text = tool(name).call(arguments);
        if (reply) *reply = text;
        if (events.empty()) throw std::runtime_error("nothing recorded");
        return events.back();
    }
};

const FileSearchResult& files(const AskToolEvent& event) {
    const auto* result = event.result.as<FileSearchResult>();
    if (!result) throw std::runtime_error("not a file search");
    return *result;
}

using Chips = std::vector<std::string>;

}  // namespace

class AskToolsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void searchFilesAsksTheIndexAsTheModelMeant() {
        const ScopedTimeZone zone("UTC");
        const AskIndexFixture index;
        const struct {
            const char* name;
            json arguments;
            std::optional<std::int64_t> minBytes;
            std::optional<std::int64_t> limit;
            Chips chips;
        } cases[] = {
            {"minimum in decimal megabytes",
             {{"minSizeMB", 500}},
             500'000'000,
             10,
             {"min: 500 MB", "sort: largest", "limit: 10"}},
            {"a negative minimum reads from 0",
             {{"minSizeMB", -5}},
             0,
             10,
             {"min: -5 MB", "sort: largest", "limit: 10"}},
            {"past the 64-bit range, the largest size",
             {{"minSizeMB", 10'000'000'000'000LL}},
             std::numeric_limits<std::int64_t>::max(),
             10,
             {"min: 10000000000000 MB", "sort: largest", "limit: 10"}},
            {"no sort and no limit", json::object(), std::nullopt, 10, {"sort: largest", "limit: 10"}},
            {"a limit above 20 asks for 20",
             {{"limit", 50}},
             std::nullopt,
             20,
             {"sort: largest", "limit: 20"}},
            {"the words of a date that is none",
             {{"addedAfter", "last week"}, {"sort", "newestAdded"}},
             std::nullopt,
             10,
             {"added from: \"last week\" not a date, ignored", "sort: newestAdded", "limit: 10"}},
            {"a date between blanks",
             {{"addedAfter", " 2024-03-05 "}},
             std::nullopt,
             10,
             {"added from: 2024-03-05", "sort: largest", "limit: 10"}},
            {"every chip in its order",
             {{"neverOpened", true},
              {"modifiedBefore", "soon"},
              {"maxSizeMB", 7},
              {"folder", "~/Downloads"},
              {"category", "documents"},
              {"modifiedAfter", "2024-01-02"}},
             std::nullopt,
             10,
             {"category: Documents", "in: ~/Downloads", "max: 7 MB", "modified from: 2024-01-02",
              "modified before: \"soon\" not a date, ignored", "never opened", "sort: largest", "limit: 10"}},
            {"an empty folder and an empty date count as absent",
             {{"folder", ""}, {"addedBefore", ""}},
             std::nullopt,
             10,
             {"sort: largest", "limit: 10"}},
        };
        ToolBench bench(index.query());
        for (const auto& c : cases) {
            const auto event = bench.call("searchFiles", c.arguments);
            QCOMPARE(event.tool, std::string("searchFiles"));
            QCOMPARE(event.title, std::string("Files"));
            QVERIFY2(event.chips == c.chips, c.name);
            const auto& result = files(event);
            QVERIFY2(result.filter.minBytes == c.minBytes, c.name);
            QVERIFY2(result.filter.limit == c.limit, c.name);
        }

        const auto huge = files(bench.call("searchFiles", {{"minSizeMB", 10'000'000'000'000LL}}));
        QCOMPARE(huge.matchCount, std::int64_t(0));
        const auto twenty = files(bench.call("searchFiles", {{"limit", 50}}));
        QCOMPARE(twenty.files.size(), std::size_t(20));
        QVERIFY(twenty.matchCount > 20);
        const auto dated = files(bench.call("searchFiles", {{"addedAfter", " 2024-03-05 "}}));
        QCOMPARE(dated.filter.addedAfter, std::optional<Date>(dateFromUnix(1'709'596'800, 0)));
        QCOMPARE(files(bench.call("searchFiles", {{"addedAfter", "last week"}})).filter.addedAfter,
                 std::optional<Date>());
    }

    void neverOpenedIsShownAndToldToTheModelAsNotApplied() {
        const AskIndexFixture index;
        ToolBench bench(index.query());
        std::string reply;
        const auto event = bench.call("searchFiles", {{"neverOpened", true}}, &reply);
        QCOMPARE(event.chips, (Chips{"never opened", "sort: largest", "limit: 10"}));
        const auto& result = files(event);
        QCOMPARE(result.unsupportedFilters, (std::vector<std::string>{"neverOpened"}));
        QVERIFY(result.matchCount > 0);  // the other conditions still search
        QVERIFY2(reply.find("Unsupported filters (not applied") != std::string::npos, reply.c_str());
    }

    void theOtherToolsChipsAndResults() {
        const ScopedTimeZone zone("UTC");
        const AskIndexFixture index;
        ToolBench bench(index.query());
        QCOMPARE(bench.call("topFolders", json::object()).chips, (Chips{"in: home", "limit: 10"}));
        QCOMPARE(bench.call("topFolders", {{"folder", ""}}).chips, (Chips{"in: home", "limit: 10"}));
        const auto listing = bench.call("topFolders", {{"folder", "~/Downloads"}, {"limit", 3}});
        QCOMPARE(listing.title, std::string("Largest folders"));
        QCOMPARE(listing.chips, (Chips{"in: ~/Downloads", "limit: 3"}));
        QCOMPARE(listing.result.as<FolderListing>()->root, index.home + "/Downloads");

        const auto apps = bench.call("topApps", {{"limit", 2}});
        QCOMPARE(apps.title, std::string("Apps by size"));
        QCOMPARE(apps.chips, (Chips{"limit: 2"}));
        QCOMPARE(apps.result.kind(), AskResult::Kind::apps);

        const auto app = bench.call("appCost", {{"app", " Editor"}});
        QCOMPARE(app.chips, (Chips{"app:  Editor"}));  // as the model wrote it
        QCOMPARE(app.result.as<AppAnswer>()->query, std::string(" Editor"));

        const auto caches = bench.call("devCaches", json::object());
        QCOMPARE(caches.title, std::string("Developer caches"));
        QCOMPARE(caches.chips, (Chips{"limit: 10"}));
        QCOMPARE(caches.result.kind(), AskResult::Kind::devCaches);

        const auto range = bench.call("changesInRange", {{"start", "2024-05-01"}, {"end", "2024-04-01"}});
        QCOMPARE(range.title, std::string("Date range"));
        QCOMPARE(range.chips, (Chips{"added from: 2024-04-01", "before: 2024-05-01"}));
        const auto* summary = range.result.as<RangeSummary>();
        QVERIFY(summary);
        QCOMPARE(summary->field, FileDateField::added);
        QCOMPARE(summary->start, dateFromUnix(1'711'929'600, 0));  // April 2024
        QCOMPARE(summary->end, dateFromUnix(1'714'521'600, 0));
        QCOMPARE(bench
                     .call("changesInRange", {{"start", "2024-01-01"},
                                              {"end", "2024-02-01"},
                                              {"dateField", "modified"},
                                              {"folder", "~/Downloads"}})
                     .chips,
                 (Chips{"modified from: 2024-01-01", "before: 2024-02-01", "in: ~/Downloads"}));
    }

    void datesThatDoNotReadFailTheRangeAndUseOneCall() {
        const AskIndexFixture index;
        ToolBench bench(index.query());
        std::string reply;
        const auto event = bench.call("changesInRange", {{"start", "2024-04-01"}, {"end", "soon"}}, &reply);
        QCOMPARE(event.chips, (Chips{"from: 2024-04-01", "to: soon", "not dates"}));
        QCOMPARE(event.result.as<AskFailure>()->message,
                 std::string("The dates were not in yyyy-MM-dd form."));
        QCOMPARE(reply, std::string("Dates must be yyyy-MM-dd. Call again with valid dates."));
        QCOMPARE(bench.recorder->calls(), 1);
    }

    void aFailingReadIsToldToTheModelAndStillCounts() {
        const AskIndexFixture index;
        index.store->write([](SQLiteDatabase& db) {
            db.execute("DROP TABLE scan_records");
            db.execute("DROP TABLE app_rollups");
            db.execute("DROP TABLE dev_caches");
        });
        ToolBench bench(index.query());
        for (const auto& [tool, arguments] : std::vector<std::pair<std::string, json>>{
                 {"searchFiles", json::object()},
                 {"topFolders", json::object()},
                 {"topApps", json::object()},
                 {"appCost", {{"app", "Editor"}}},
                 {"devCaches", json::object()},
                 {"changesInRange", {{"start", "2024-01-01"}, {"end", "2024-02-01"}}}}) {
            std::string reply;
            const auto event = bench.call(tool, arguments, &reply);
            const auto* failure = event.result.as<AskFailure>();
            QVERIFY2(failure && !failure->message.empty(), tool.c_str());
            QCOMPARE(reply, "The index query failed: " + failure->message);
            QVERIFY2(!event.chips.empty(), tool.c_str());
            QCOMPARE(bench.recorder->calls(), 1);
        }
    }

    void overlappingCallsAdmitExactlyThree() {
        const AskIndexFixture index;
        ToolBench bench(index.query());
        std::mutex repliesLock;
        std::vector<std::string> replies;
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([&] {
                std::string reply = bench.tool("topApps").call(json::object());
                std::lock_guard guard(repliesLock);
                replies.push_back(std::move(reply));
            });
        }
        for (auto& thread : threads) thread.join();
        QCOMPARE(bench.events.size(), std::size_t(3));
        QCOMPARE(bench.recorder->calls(), 3);
        QCOMPARE(std::count(replies.begin(), replies.end(), std::string(AskTools::budgetText)), 5L);
    }

    void argumentsThatDoNotDecodeReachNoTool() {
        const AskIndexFixture index;
        ToolBench bench(index.query());
        const struct {
            const char* tool;
            json arguments;
        } cases[] = {
            {"searchFiles", {{"sort", "smallest"}}},
            {"searchFiles", {{"category", "Media"}}},
            {"searchFiles", {{"minSizeMB", "500"}}},
            {"searchFiles", {{"neverOpened", "yes"}}},
            {"searchFiles", json::array()},
            {"appCost", json::object()},
            {"changesInRange", {{"start", "2024-01-01"}}},
            {"changesInRange", {{"start", "a"}, {"end", "b"}, {"dateField", "opened"}}},
            {"topFolders", {{"limit", 2.5}}},
        };
        for (const auto& c : cases) {
            try {
                bench.tool(c.tool).call(c.arguments);
                QFAIL(c.arguments.dump().c_str());
            } catch (const OnDeviceModelError& error) {
                QCOMPARE(error.kind(), OnDeviceModelError::Kind::decodingFailure);
            }
        }
        QCOMPARE(bench.events.size(), std::size_t(0));
        QCOMPARE(bench.recorder->calls(), 0);
    }

    void theModelsDatesReadLeniently() {
        const ScopedTimeZone zone("America/New_York");
        const struct {
            const char* text;
            std::optional<long long> seconds;  // local midnight
        } cases[] = {
            {"2024-03-05", 1'709'614'800},
            {"2024-3", 1'709'269'200},
            {"2024-03-45", 1'711'857'600},  // the day held to 31
            {"+2024-03-05", 1'709'614'800},
            {"2024-03-99999999999999999999", 1'711'857'600},
            {"2024-03-05\n", 1'709'269'200},  // a line break stays, so the day piece is dropped
            {"\t 2024-03-05 \xE3\x80\x80", 1'709'614'800},
            {"2024-x-05", 1'714'536'000},  // 2024 and 5
            {"1899-12-31", std::nullopt},
            {"2200-12-31", 7'289'586'000},
            {"2201-01-01", std::nullopt},
            {"2024-13-01", std::nullopt},
            {"2024-0-01", std::nullopt},
            {"99999999999999999999-03-05", std::nullopt},
            {"2024-99999999999999999999", std::nullopt},
            {"2024/03/05", std::nullopt},
            {"March 2024", std::nullopt},
            {"2024 - 03 - 05", std::nullopt},
            {"2024", std::nullopt},
            {"", std::nullopt},
            {"  ", std::nullopt},
        };
        for (const auto& c : cases) {
            const auto parsed = AskDates::parse(std::string(c.text));
            const auto expected = c.seconds ? std::optional<Date>(dateFromUnix(*c.seconds, 0)) : std::nullopt;
            QVERIFY2(parsed == expected, c.text);
        }
        QCOMPARE(AskDates::parse(std::nullopt), std::optional<Date>());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AskTools", velmora::test::AskToolsTests)
#include "AskToolsTests.moc"
