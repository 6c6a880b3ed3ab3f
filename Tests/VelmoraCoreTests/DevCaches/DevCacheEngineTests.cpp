/*
 * Runs the cache engine over hand-made detectors and a store on disk, then checks the reports, the
 * log and the rows left behind. A run replaces the rows of its scan id, asks the detectors in list
 * order, stores each location found as a row and reports once per detector. Store and log belong
 * to the fixture and outlast a single run, so a test can run twice and compare. A detector that
 * throws costs just its own results, while a refused insert ends the run with an exception.
 */
#include <gtest/gtest.h>

#include <mutex>

#include <nlohmann/json.hpp>

#include "DevCaches/DevCacheEngine.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Platform/CancellationError.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using velmora::test::TempDir;

namespace {

// Keeps log lines in memory for the tests to count and read. The lock guards write() against
// concurrent callers; the tests read lines without it, which holds as long as nothing logs after
// run() has returned.
class CapturedLog : public SystemLog {
public:
    void write(std::string_view, std::string_view category, Level level, std::string_view message) override {
        std::lock_guard lock(mutex);
        lines.push_back({std::string(category), level, std::string(message)});
    }
    struct Line {
        std::string category;
        Level level;
        std::string message;
    };
    std::mutex mutex;
    std::vector<Line> lines;
};

// Returns a fixed list or, with fails set, throws before the list is looked at, so a failing
// detector contributes no locations whatever it was given.
class FixedDetector : public DevCacheDetector {
public:
    FixedDetector(std::string name, std::vector<DevCacheLocation> found, bool fails = false)
        : name_(std::move(name)), found_(std::move(found)), fails_(fails) {}
    std::string name() const override { return name_; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override {
        if (fails_) throw std::runtime_error("The cache folder could not be read.");
        return found_;
    }

private:
    std::string name_;
    std::vector<DevCacheLocation> found_;
    bool fails_;
};

// Label, members, duplicates and clean command keep their defaults, and the record test at the end
// relies on them.
DevCacheLocation location(const std::string& detector, const std::string& path, int64_t size) {
    DevCacheLocation l;
    l.detectorName = detector;
    l.path = path;
    l.sizeBytes = size;
    return l;
}

struct EngineFixture : ::testing::Test {
    TempDir dir;
    // Must stay below dir: members are built in this order and destroyed in reverse, so the folder
    // object outlives the database opened inside it.
    IndexStore store{dir / "index.sqlite"};
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    Logger logger{"test", "core.scan", log};

    // Each reading of the clock is a quarter second after the one before.
    int clockReadings = 0;
    // Holds this, so an engine using it must not outlive the fixture; run() keeps its engine
    // local. Readings go 0, 250, 500 ms and so on, which makes the gap between two neighbours 0.25
    // s.
    DevCacheEngine::Clock clock = [this] {
        return std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(250) * clockReadings++;
    };

    // Gathers the reports in callback order and passes the engine's own count out through stored.
    // If the engine throws, stored is left untouched and the reports are lost, so tests that
    // expect an exception call the engine directly.
    std::vector<DevCacheEngine::DetectorReport> run(DevCacheDetectorList detectors, const std::string& scanId,
                                                    int* stored = nullptr) {
        std::vector<DevCacheEngine::DetectorReport> reports;
        DevCacheEngine engine(store, std::move(detectors), logger, clock);
        const int n = engine.run(scanId, [&](const auto& report) { reports.push_back(report); });
        if (stored) *stored = n;
        return reports;
    }
};

}  // namespace

TEST_F(EngineFixture, AFailingDetectorIsReportedLoggedAndSkipped) {
    DevCacheDetectorList detectors{
        std::make_shared<FixedDetector>("Node", std::vector{location("Node", "/h/.npm/_cacache", 300)}),
        std::make_shared<FixedDetector>("Broken", std::vector<DevCacheLocation>{}, true),
        std::make_shared<FixedDetector>("Cargo+Go", std::vector{location("Cargo+Go", "/h/.cargo/registry", 500),
                                                               location("Cargo+Go", "/h/go/pkg/mod", 100)}),
        std::make_shared<FixedDetector>("Empty", std::vector<DevCacheLocation>{}),
    };
    int stored = -1;
    const auto reports = run(detectors, "S1", &stored);
    // One row from Node and two from Cargo+Go; the failing and the empty detector add none.
    EXPECT_EQ(stored, 3);
    ASSERT_EQ(reports.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reports[i].index, i);
        EXPECT_EQ(reports[i].count, 4);
        // Holds just when a detector's two clock readings are neighbours: one more reading between
        // them would make it 0.5.
        EXPECT_DOUBLE_EQ(reports[i].seconds, 0.25) << "from just before detect() to the report";
    }
    EXPECT_EQ(reports[1].name, "Broken");
    EXPECT_EQ(reports[1].error, "The cache folder could not be read.");
    EXPECT_EQ(reports[1].locations, 0);
    EXPECT_EQ(reports[2].locations, 2);
    EXPECT_EQ(reports[2].bytes, 600);
    EXPECT_FALSE(reports[2].error);
    EXPECT_EQ(reports[3].locations, 0);
    EXPECT_FALSE(reports[3].error);

    // One line for four detectors: finding nothing is not logged as a failure.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, SystemLog::Level::error);
    EXPECT_EQ(log->lines[0].message, "detector Broken failed: The cache folder could not be read.");

    const auto rows = DevCacheStore::devCaches(store, "S1");
    ASSERT_EQ(rows.size(), 3u);
    // Sizes 500, 300 and 100 put Node's row between the two of Cargo+Go, so the order cannot come
    // from insertion or from the detector.
    EXPECT_EQ(rows[0].path, "/h/.cargo/registry");  // largest first
    EXPECT_EQ(rows[1].path, "/h/.npm/_cacache");
    EXPECT_EQ(rows[2].path, "/h/go/pkg/mod");
}

TEST_F(EngineFixture, ASecondRunReplacesOnlyItsOwnScansRows) {
    run({std::make_shared<FixedDetector>("Node", std::vector{location("Node", "/h/a", 1), location("Node", "/h/b", 2)})},
        "S1");
    // S1 already holds /h/a, so a path has to be unique within its scan but not across scans.
    run({std::make_shared<FixedDetector>("Node", std::vector{location("Node", "/h/a", 5)})}, "S2");
    int stored = -1;
    run({std::make_shared<FixedDetector>("Node", std::vector{location("Node", "/h/c", 3)})}, "S1", &stored);
    // Counts the row this run inserted, not the two older S1 rows it displaced.
    EXPECT_EQ(stored, 1);
    const auto first = DevCacheStore::devCaches(store, "S1");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].path, "/h/c");
    ASSERT_EQ(DevCacheStore::devCaches(store, "S2").size(), 1u);
}

TEST_F(EngineFixture, NoDetectorsOnlyClearsAndWithoutCallbackFailuresAreStillLogged) {
    run({std::make_shared<FixedDetector>("Node", std::vector{location("Node", "/h/a", 1)})}, "S1");
    // An empty list must still reach the clearing step, or the scan would keep rows that no
    // detector of this run found.
    EXPECT_TRUE(run({}, "S1").empty());
    EXPECT_TRUE(DevCacheStore::devCaches(store, "S1").empty());

    DevCacheEngine engine(store, {std::make_shared<FixedDetector>("Broken", std::vector<DevCacheLocation>{}, true)},
                          logger);
    EXPECT_EQ(engine.run("S1"), 0);
    EXPECT_EQ(log->lines.size(), 1u);
}

// Members whose names are not UTF-8 are stored as their file URLs and read
// back as their bytes, beside the row's other members.
TEST_F(EngineFixture, MembersThatAreNotUTF8AreKeptAsTheirBytes) {
    auto odd = location("Node", "/h/odd", 10);
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8, yet a Linux file name may hold them.
    // JSON text has to be UTF-8, so such a path cannot go in as it is.
    odd.members = {{"/h/odd/\xff\xfe", 4}, {"/h/odd/plain", 6}};
    // The weight's own path and the path of the other copy each carry such a byte, so both need
    // the encoding.
    odd.duplicates = DevCacheDuplicates{2, {{"/h/odd/w\xff", "ab", 7, "Ollama", "/o\xfe"}}};
    auto good = location("Node", "/h/good", 20);
    good.members = {{"/h/good/a", 5}, {"/h/good/b", 15}};
    int stored = -1;
    run({std::make_shared<FixedDetector>("Node", std::vector{odd, good})}, "S1", &stored);
    EXPECT_EQ(stored, 2);
    const auto rows = DevCacheStore::devCaches(store, "S1");
    ASSERT_EQ(rows.size(), 2u);
    // Picked by path, so the check does not depend on the order of the rows.
    const auto& found = rows[0].path == "/h/odd" ? rows[0] : rows[1];
    EXPECT_EQ(found.members(), odd.members);
    // Looks at the stored text itself, because members() decodes it and would not show the form
    // used: 0xFF is written as %FF and 0xFE as %FE.
    EXPECT_NE(found.membersJSON->find("file:///h/odd/%FF%FE"), std::string::npos);
    ASSERT_TRUE(found.duplicates());
    EXPECT_EQ(found.duplicates()->entries, odd.duplicates->entries);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(EngineFixture, AnAbandonedScanStoresNothingAndFailsAsAWrite) {
    store.markAbandoned("S9");
    DevCacheEngine engine(store, {std::make_shared<FixedDetector>("Node", std::vector{location("Node", "/h/a", 1)})},
                          logger);
    // EXPECT_THROW would check the type alone; the catch block is needed to read the error's kind.
    try {
        engine.run("S9");
        ADD_FAILURE() << "the insert should be refused";
    } catch (const IndexStoreError& e) {
        EXPECT_EQ(e.kind(), IndexStoreError::Kind::writeFailed);
    }
    EXPECT_TRUE(DevCacheStore::devCaches(store, "S9").empty());
}

TEST_F(EngineFixture, TwoLocationsWithOneStoredPathEndTheRun) {
    // A record drops the trailing slash, so both locations become /h/a within S1 and the second
    // insert collides with the first.
    DevCacheEngine engine(
        store, {std::make_shared<FixedDetector>("Node", std::vector{location("Node", "/h/a", 1), location("Node", "/h/a/", 2)})},
        logger);
    EXPECT_THROW(engine.run("S1"), IndexStoreError);
    // The row inserted before the collision stays: a run's inserts are not undone together.
    EXPECT_EQ(DevCacheStore::devCaches(store, "S1").size(), 1u);
}

TEST(DevCacheEngineRecord, FillsEveryColumn) {
    auto l = location("Docker", "docker://local/images", 42);
    l.safety = ReclaimSafety::confirm;
    l.cleanCommand = CleanCommand::shellCommand("docker", {"image", "prune"});
    l.label = "Images";
    l.weightFiles = {"/w"};
    auto row = DevCacheEngine::record(l, "S1");
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->id);
    // The stored path leaves out the "local" part of the Docker location.
    EXPECT_EQ(row->path, "docker://images");
    EXPECT_EQ(row->safety, "confirm");
    EXPECT_EQ(CleanCommand::fromJSONText(row->cleanCommandJSON), l.cleanCommand);
    EXPECT_EQ(row->label, "Images");
    EXPECT_FALSE(row->note);
    // Empty members and missing duplicates give absent columns, not empty JSON, and the weight
    // files set above fill neither.
    EXPECT_FALSE(row->membersJSON);
    EXPECT_FALSE(row->duplicatesJSON);

    l = location("Xcode", "/h/DerivedData/", 1);
    l.duplicates = DevCacheDuplicates{2, {{"/w", "ab", 7, "Ollama", "/o"}}};
    row = DevCacheEngine::record(l, "S1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->path, "/h/DerivedData");
    // No clean command was set, so this is a location's default. Both sides are parsed, so spacing
    // in the text does not matter.
    EXPECT_EQ(nlohmann::json::parse(row->cleanCommandJSON), nlohmann::json::parse(R"({"removeDirectory":{}})"));
    EXPECT_EQ(row->duplicates(), l.duplicates);
}
