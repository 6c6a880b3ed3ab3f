/*
 * Two steps around the rules are checked here: measuring a source's size, and building a cleaning
 * plan for it. Measuring adds up scan rows, or runs detectors between readings of a scripted
 * clock, so that the time taken is known in advance. The plan tests write rows into an index in a
 * temporary folder and pass rows to the plan builder as well, since an item must be backed by
 * both. Protected paths are saved beside that index before a plan is built.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>

#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatch/WatchRuleMeasure.hpp"
#include "DiskWatch/WatchRulePlan.hpp"
#include "DiskWatchFixtures.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"
#include "Workflow/DevCacheDetectors.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// The fixed scan id must match the one the plan tests ask for. Leaving members out makes the row a
// single item; a JSON list splits it into one item per entry.
DevCacheRecord row(const std::string& detector, const std::string& path, std::int64_t size, const std::string& safety,
                   std::optional<std::string> members = std::nullopt) {
    DevCacheRecord r;
    r.scanId = "scan-1";
    r.detectorName = detector;
    r.path = path;
    r.sizeBytes = size;
    r.safety = safety;
    r.cleanCommandJSON = R"({"removeDirectory":{}})";
    r.membersJSON = std::move(members);
    return r;
}

// A detector that counts its runs and returns fixed locations, or fails.
class FakeDetector : public DevCacheDetector {
public:
    FakeDetector(std::string name, std::vector<DevCacheLocation> found, bool fails = false)
        : name_(std::move(name)), found_(std::move(found)), fails_(fails) {}
    std::string name() const override { return name_; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override {
        // Counted before the failure is thrown, so a failed run shows up as a run.
        ++runs;
        if (fails_) throw std::runtime_error("tool gone");
        return found_;
    }
    mutable int runs = 0;

private:
    std::string name_;
    std::vector<DevCacheLocation> found_;
    bool fails_;
};

// The path follows from the name alone, so two locations of one detector share it; the tests tell
// them apart by size.
DevCacheLocation location(const std::string& detector, std::int64_t size) {
    DevCacheLocation l;
    l.path = "/h/" + detector;
    l.detectorName = detector;
    l.sizeBytes = size;
    return l;
}

// A clock that answers the given moments (seconds after the fixtures' start) in turn.
WatchRuleMeasure::Clock scripted(std::vector<double> seconds) {
    // The returned function may be copied. Shared pointers let the copies move through one list
    // instead of each starting again at the first moment.
    auto moments = std::make_shared<std::vector<double>>(std::move(seconds));
    auto next = std::make_shared<std::size_t>(0);
    return [moments, next] {
        // Once the moments run out, the last one repeats.
        const double s = moments->at(std::min(*next, moments->size() - 1));
        ++*next;
        return minute(0) + std::chrono::microseconds(static_cast<std::int64_t>(s * 1e6));
    };
}

}  // namespace

TEST(WatchRuleMeasure, ScanBytesAddEveryTierAndCountNegativeSizesAsZero) {
    // Docker's two rows are of different tiers and both count. The -1 adds 0, so the sum is 3 GB
    // and not one byte less.
    const auto bytes = WatchRuleMeasure::scanBytes({row("Docker", "docker://images", 3 * GB, "auto"),
                                                    row("Docker", "docker://volumes", -1, "destructive"),
                                                    row("Node", "/h/.npm", 5, "confirm")});
    EXPECT_EQ(bytes, (std::map<std::string, std::int64_t>{{"Docker", 3 * GB}, {"Node", 5}}));
    EXPECT_TRUE(WatchRuleMeasure::scanBytes({}).empty());
}

// Either condition alone is enough to refuse a live read.
TEST(WatchRuleMeasure, LiveReadsAreAllowedOnlyOnMainsPowerOutsideThePowerSavingMode) {
    EXPECT_TRUE(WatchRuleMeasure::allowsLiveRead(false, false));
    EXPECT_FALSE(WatchRuleMeasure::allowsLiveRead(true, false));
    EXPECT_FALSE(WatchRuleMeasure::allowsLiveRead(false, true));
}

TEST(WatchRuleMeasure, LiveRunsOnlyWantedLiveSourcesAndCountsOnlyTheirOwnLocations) {
    auto docker = std::make_shared<FakeDetector>("Docker", std::vector{location("Docker", 9)});
    // This detector also finds a location under another source's name, which must not be added to
    // Ollama's size.
    auto ollama = std::make_shared<FakeDetector>(
        "Ollama", std::vector{location("Ollama", 4 * GB), location("Ollama", -7), location("HuggingFace", 2 * GB)});
    // Throws when run; the failure must not reach the caller or spoil the other readings.
    auto homebrew = std::make_shared<FakeDetector>("Homebrew", std::vector<DevCacheLocation>{}, true);
    auto codex = std::make_shared<FakeDetector>("Codex", std::vector{location("Codex", 1)});
    auto cursor = std::make_shared<FakeDetector>("Cursor", std::vector<DevCacheLocation>{});
    const DevCacheDetectorList detectors{docker, ollama, homebrew, codex, cursor};

    // LMStudio is wanted but has no detector in the list, and gets no reading. Codex is wanted
    // too, but is also in the set to skip.
    const auto readings = WatchRuleMeasure::live({"Docker", "Ollama", "Homebrew", "Codex", "LMStudio"}, {"Codex"},
                                                 detectors, scripted({0, 1, 1, 2}));
    // 4 GB plus -7 counted as 0 gives 4 GB. Both of Ollama's own locations count as rows, the
    // negative one included. The clock went from 0 to 1 around the run, hence 1.0 seconds.
    EXPECT_EQ(readings, (std::map<std::string, WatchRuleMeasure::LiveReading>{{"Ollama", {4 * GB, 2, 1.0}}}));
    EXPECT_EQ(docker->runs, 0);  // measured from scans only
    EXPECT_EQ(ollama->runs, 1);
    EXPECT_EQ(homebrew->runs, 1);  // failed: no reading
    EXPECT_EQ(codex->runs, 0);     // skipped
    EXPECT_EQ(cursor->runs, 0);    // not wanted

    // The skip set wins over the wanted set, and the run count below shows that the detector was
    // not started.
    EXPECT_TRUE(WatchRuleMeasure::live({"Ollama"}, {"Ollama"}, detectors).empty());
    EXPECT_EQ(ollama->runs, 1);
}

TEST(WatchRuleMeasure, TheStandardDetectorsMeasureAnOllamaStoreInAFixtureHome) {
    TempDir home;
    const std::string blob = (home / ".ollama/models/blobs/sha256-0042").string();
    writeFile(blob, std::string(5000, 'x'));
    struct stat status {};
    // The expected size is read from the file system, because the space allotted to a 5000-byte
    // file depends on its block size: with blocks of 4096 bytes it would be 8192.
    ASSERT_EQ(::lstat(blob.c_str(), &status), 0);
    const DetectorEnvironment environment(home.path().string(), {}, std::chrono::system_clock::now(),
                                          (home / "tmp").string(), 501);
    const auto detectors = DevCacheDetectors::standard(environment);

    struct Case {
        double seconds;
        bool slow;
    };
    // A run of exactly 3.0 seconds is not yet slow; one of 3.2 seconds is.
    for (const Case c : {Case{3.0, false}, Case{3.2, true}}) {
        const auto readings = WatchRuleMeasure::live({"Ollama", "Docker", "Xcode"}, {}, detectors,
                                                     scripted({10, 10 + c.seconds}));
        // Docker and Xcode are asked for too, but add no reading.
        ASSERT_EQ(readings.size(), 1u) << c.seconds;
        const auto& ollama = readings.at("Ollama");
        // st_blocks counts units of 512 bytes, whatever the block size of the file system.
        EXPECT_EQ(ollama.bytes, static_cast<std::int64_t>(status.st_blocks) * 512);
        EXPECT_EQ(ollama.rows, 1);
        EXPECT_DOUBLE_EQ(ollama.seconds, c.seconds);
        EXPECT_EQ(ollama.isSlow(), c.slow) << c.seconds;
    }
}

TEST(WatchRulePlan, OnlyUsableRowsOfTheWantedTierCount) {
    const std::vector<DevCacheRecord> records{
        row("Node", "/h/.npm", 300, "auto"),
        row("Node", "/h/.yarn", 200, "auto", " \n\t"),                                 // blank: one whole item
        row("Node", "/h/.pnpm", 100, "auto", "[]"),                                    // empty list
        row("Node", "/h/.bun", 100, "auto", "{not json"),                              // unreadable
        row("Node", "/h/.cache/node", 0, "auto"),                                      // nothing to clean
        row("Node", "/h/.npm/_logs", 70, "confirm", R"([{"path":"/h/.npm/_logs/a","sizeBytes":70}])"),
        row("Node", "/h/.node-gyp", 30, "confirm"),
        row("Node", "/h/.npm/_npx", 20, "confirm", "[]"),
        row("Node", "/h/.odd", 10, "Auto"),                                            // no such tier
        row("Xcode", "/h/DerivedData", 900, "auto"),
    };
    std::vector<std::string> paths;
    for (const auto& r : WatchRulePlan::rows("Node", records)) paths.push_back(r.path);
    // Without members, or with blank ones, a row is one whole item and stays usable. An empty or
    // unreadable list drops the row, since it names nothing that could be cleaned.
    EXPECT_EQ(paths, (std::vector<std::string>{"/h/.npm", "/h/.yarn"}));
    // 70 + 30 = 100: the row of 20 has an empty member list and is left out here just as in the
    // auto tier.
    EXPECT_EQ(WatchRulePlan::confirmBytes("Node", records), 100);
    EXPECT_EQ(WatchRulePlan::confirmBytes("Xcode", records), 0);
}

namespace {

// The folder is declared before the store, so it is created first and removed last, after the
// database in it has been closed.
struct PlanFixture {
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
    std::vector<DevCacheRecord> records;

    PlanFixture() {
        // The first row splits into two members, 300 + 20 = 320. Node also has a confirm and a
        // destructive row, which a plan must not pick up.
        records = {
            row("Node", "/h/.npm", 320, "auto",
                R"([{"path":"/h/.npm/_cacache","sizeBytes":300},{"path":"/h/.npm/_logs","sizeBytes":20}])"),
            row("Node", "/h/.node-gyp", 40, "confirm"),
            row("Node", "/h/.cache/yarn", 60, "destructive"),
            row("Xcode", "/h/DerivedData", 900, "auto"),
            row("Ollama", "/h/.ollama/models/manifests/x", 50, "confirm"),
        };
        // The index gets the same rows that the tests pass in as records, so the two agree unless
        // a test adds a row to one side.
        for (const auto& r : records) DevCacheStore::write(store, r);
    }

    // Starts from an empty list on each call and saves it under the index's path. The plan builder
    // is handed the store alone and finds the protected paths from there.
    void protect(const std::vector<std::string>& paths) {
        ProtectionList list;
        for (const auto& path : paths) {
            list.add(path, ProtectionKind::protected_, std::chrono::system_clock::now(), "/h");
        }
        ProtectionStore::forDatabase(dir / "index.sqlite").save(list);
    }
};

std::vector<std::string> itemPaths(const std::vector<ReclaimPlanItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(item.path);
    return result;
}

}  // namespace

TEST(WatchRulePlan, APlanHoldsOnlyTheSourcesAutoItems) {
    PlanFixture f;
    const auto plan = WatchRulePlan::build(f.store, "scan-1", "Node", f.records);
    ASSERT_TRUE(plan);
    // The one auto row became two items, one for each member, with the paths turned into file
    // URLs.
    EXPECT_EQ(itemPaths(plan->items), (std::vector<std::string>{"file:///h/.npm/_cacache", "file:///h/.npm/_logs"}));
    for (const auto& item : plan->items) EXPECT_EQ(item.safety, ReclaimSafety::auto_);
    EXPECT_EQ(plan->scanId, "scan-1");
    EXPECT_TRUE(plan->alreadyGone.empty());
    EXPECT_TRUE(plan->protectedItems.empty());

    // Only confirm rows, or no rows: no plan.
    EXPECT_EQ(WatchRulePlan::build(f.store, "scan-1", "Ollama", f.records), std::nullopt);
    // Docker has no rows at all, while Ollama above has a row of the wrong tier; both end without
    // a plan.
    EXPECT_EQ(WatchRulePlan::build(f.store, "scan-1", "Docker", f.records), std::nullopt);
}

TEST(WatchRulePlan, ProtectedItemsStayWithheldAndAllWithheldMeansNoPlan) {
    PlanFixture f;
    f.protect({"/h/.npm/_logs", "/h/.node-gyp"});
    const auto plan = WatchRulePlan::build(f.store, "scan-1", "Node", f.records);
    ASSERT_TRUE(plan);
    EXPECT_EQ(itemPaths(plan->items), (std::vector<std::string>{"file:///h/.npm/_cacache"}));
    // .node-gyp is protected as well, but its tier keeps it out of the plan before protection is
    // looked at, so one withheld item remains.
    ASSERT_EQ(plan->protectedItems.size(), 1u);  // the withheld confirm row is not the rule's
    EXPECT_EQ(plan->protectedItems[0].item.path, "file:///h/.npm/_logs");

    // Protecting the folder covers both members inside it. Nothing is left to clean, and the
    // result is no plan instead of an empty one.
    f.protect({"/h/.npm"});
    EXPECT_EQ(WatchRulePlan::build(f.store, "scan-1", "Node", f.records), std::nullopt);
}

TEST(WatchRulePlan, RowsTheCallerDoesNotVouchForAreLeftOut) {
    // The index holds a row the records given do not: its items stay out.
    PlanFixture f;
    // Written to the index alone; f.records stays as the fixture made it.
    DevCacheStore::write(f.store, row("Node", "/h/.extra", 70, "auto"));
    const auto plan = WatchRulePlan::build(f.store, "scan-1", "Node", f.records);
    ASSERT_TRUE(plan);
    EXPECT_EQ(itemPaths(plan->items), (std::vector<std::string>{"file:///h/.npm/_cacache", "file:///h/.npm/_logs"}));
}
