// Replacing a scan's stored Docker rows with a fresh inspection.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "DevCaches/DevCacheStore.hpp"
#include "Docker/DockerRowRefresh.hpp"
#include "Docker/VMDiskImages.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/Logger.hpp"
#include "Platform/SystemLog.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Keeps the level and text of each message so that tests can tell a silent refresh from a logged
// failure. The lock covers writers only; tests read `lines` after the refresh has returned.
class CapturedLog : public SystemLog {
public:
    void write(std::string_view, std::string_view, Level level, std::string_view message) override {
        std::lock_guard lock(mutex);
        // The text is copied because a string_view is good only as long as the caller's buffer.
        lines.emplace_back(level, std::string(message));
    }
    std::mutex mutex;
    std::vector<std::pair<Level, std::string>> lines;
};

// Fixture with a real store on disk and a disk image file in a temporary home. Each detector()
// call builds a new detector, so changing or deleting the image between two refreshes is how a
// test changes what Docker reports.
class DockerRowRefreshTest : public ::testing::Test {
protected:
    // The image sits several folders deep, so its parents are made first. It gets real content so
    // that its size can later be seen to change.
    void SetUp() override {
        image = VMDiskImages::dockerDesktopPath(home.path().string());
        fs::create_directories(fs::path(image).parent_path());
        test::writeFile(image, std::string(4096, 'x'));
    }

    // Docker not installed: one whole-image row with the plain name "docker".
    DockerDetector detector() {
        ToolLocator locator(home.path().string(), [] { return std::vector<std::string>{}; },
                            [](const std::string&) { return false; },
                            [](const std::string&) { return std::vector<std::string>{}; });
        DockerEngineProbe probe(home.path().string(), locator,
                                [](const std::string&, const std::vector<std::string>&, double) {
                                    // An empty answer is enough here, as the locator above finds
                                    // no docker to run.
                                    return std::optional<DockerCommandOutput>{};
                                },
                                (home.path() / "shared.sock").string(), 4, 12);
        return DockerDetector(home.path().string(), locator, probe);
    }

    // Picks one scan's Docker rows out of all its rows, so rows of other detectors can be stored
    // beside them without disturbing the counts.
    std::vector<DevCacheRecord> dockerRows(const std::string& scanId) {
        std::vector<DevCacheRecord> rows;
        for (auto& row : DevCacheStore::devCaches(store, scanId)) {
            if (row.detectorName == "Docker") rows.push_back(row);
        }
        return rows;
    }

    // Makes a record without an id. The command is the same for each row, so rows differ only in
    // what the caller passes or changes afterwards.
    DevCacheRecord row(const std::string& scanId, const std::string& detector, const std::string& path,
                       int64_t size) {
        DevCacheRecord r;
        r.scanId = scanId;
        r.detectorName = detector;
        r.path = path;
        r.sizeBytes = size;
        r.safety = "confirm";
        r.cleanCommandJSON = CleanCommand::shellCommand("docker", {"-H", "unix:///x", "image", "prune", "-a", "-f"}).jsonText();
        return r;
    }

    test::TempDir home;
    test::TempDir data;
    // Declared after `data`, so the store is destroyed first and its database closed before the
    // folder goes.
    IndexStore store{data / "index.sqlite"};
    std::string image;
    std::shared_ptr<CapturedLog> log = std::make_shared<CapturedLog>();
    Logger logger{"test", "core.scan", log};
};

// Without a scan id the inspection still runs and returns its one location, but there is no scan
// to attach rows to.
TEST_F(DockerRowRefreshTest, WithoutAScanNothingIsStored) {
    auto result = DockerRowRefresh::refresh(store, std::nullopt, detector(), logger);
    EXPECT_EQ(result.inspection.locations.size(), 1u);
    EXPECT_FALSE(result.rowsChanged);
    EXPECT_FALSE(result.rowsStored);
}

// One scan taken through its stages: first write, no change, a grown image, no image. Row ids tell
// whether rows were rewritten, because a rewrite gives new ones.
TEST_F(DockerRowRefreshTest, StoresOnceAndKeepsIdsWhenNothingChanged) {
    // This row and the next are bystanders: another detector in the same scan, and the same
    // detector in another scan. Both must survive the refreshes.
    DevCacheStore::write(store, row("s1", "Node", "/h/.npm", 5));
    DevCacheStore::write(store, row("s2", "Docker", "docker://images", 7));
    auto first = DockerRowRefresh::refresh(store, "s1", detector(), logger);
    EXPECT_TRUE(first.rowsChanged);
    EXPECT_TRUE(first.rowsStored);
    auto stored = dockerRows("s1");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].path, image);
    EXPECT_EQ(stored[0].label, "Docker.raw");

    auto second = DockerRowRefresh::refresh(store, "s1", detector(), logger);
    EXPECT_FALSE(second.rowsChanged);
    // `rowsStored` means that the store matches the inspection, not that this call wrote
    // something, so it is true even without a change.
    EXPECT_TRUE(second.rowsStored);
    EXPECT_EQ(dockerRows("s1")[0].id, stored[0].id);
    // Other detectors and other scans are left alone.
    EXPECT_EQ(DevCacheStore::devCaches(store, "s1").size(), 2u);
    EXPECT_EQ(dockerRows("s2").size(), 1u);

    // The image grows: the row is written again with a new id.
    test::writeFile(image, std::string(1 << 20, 'y'));
    auto third = DockerRowRefresh::refresh(store, "s1", detector(), logger);
    EXPECT_TRUE(third.rowsChanged);
    ASSERT_EQ(dockerRows("s1").size(), 1u);
    EXPECT_NE(dockerRows("s1")[0].id, stored[0].id);

    // No image any more: the scan's Docker rows go.
    fs::remove(image);
    auto fourth = DockerRowRefresh::refresh(store, "s1", detector(), logger);
    EXPECT_TRUE(fourth.rowsChanged);
    EXPECT_TRUE(dockerRows("s1").empty());
    // No rows stored and none found is equal too, so clearing is reported only once.
    EXPECT_FALSE(DockerRowRefresh::refresh(store, "s1", detector(), logger).rowsChanged);
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(DockerRowRefreshTest, ComparesRowsByContent) {
    auto a = row("s", "Docker", "docker://images", 10);
    auto b = row("s", "Docker", "docker://volumes", 20);
    b.label = "";  // an empty label equals an absent one
    DevCacheStore::write(store, a);
    DevCacheStore::write(store, b);
    // Holds whole records, not just ids, so the comparison after the first replace also proves
    // that no field was touched.
    const auto ids = dockerRows("s");

    // Same rows in another order, another key order in the command's JSON,
    // another duplicate note, an id carried along: unchanged.
    auto freshA = a;
    freshA.cleanCommandJSON = R"({ "shellCommand": {"args": ["-H","unix:///x","image","prune","-a","-f"], "executable": "docker"} })";
    // A precondition: the two JSON texts differ as strings, so the case means something only if
    // their keys are equal.
    ASSERT_EQ(DevCacheStore::commandKey(freshA.cleanCommandJSON), DevCacheStore::commandKey(a.cleanCommandJSON));
    freshA.duplicatesJSON = "{}";
    auto freshB = b;
    freshB.label.reset();
    freshB.id = 999;
    // Belongs to another scan than the one being replaced. It must be left out before comparing,
    // or three rows would face two and look like a change; the last check shows that it is not
    // stored either.
    auto foreign = row("other", "Docker", "docker://images", 1);
    EXPECT_FALSE(DevCacheStore::replaceDevCaches(store, "s", "Docker", {freshB, foreign, freshA}));
    EXPECT_EQ(dockerRows("s"), ids);

    // One size differs: every row of the detector is written again.
    auto grown = a;
    grown.sizeBytes = 11;
    EXPECT_TRUE(DevCacheStore::replaceDevCaches(store, "s", "Docker", {grown, b}));
    auto replaced = dockerRows("s");
    ASSERT_EQ(replaced.size(), 2u);
    // Row `b` did not change, yet it has a new id as well: the detector's rows are replaced as a
    // set, not one by one.
    for (const auto& r : replaced) EXPECT_TRUE(r.id != ids[0].id && r.id != ids[1].id);
    EXPECT_TRUE(dockerRows("other").empty());
}

// The store rejects writes for an abandoned scan. The refresh turns that failure into one error
// line and still returns the inspection, so the caller can show fresh results that were not saved.
TEST_F(DockerRowRefreshTest, AnAbandonedScanIsLoggedAndNothingIsStored) {
    store.markAbandoned("gone");
    auto result = DockerRowRefresh::refresh(store, "gone", detector(), logger);
    EXPECT_EQ(result.inspection.locations.size(), 1u);
    EXPECT_FALSE(result.rowsChanged);
    EXPECT_FALSE(result.rowsStored);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].first, SystemLog::Level::error);
    EXPECT_TRUE(log->lines[0].second.starts_with("docker rows refresh failed: ")) << log->lines[0].second;
    EXPECT_TRUE(dockerRows("gone").empty());
}

}  // namespace
}  // namespace velmora
