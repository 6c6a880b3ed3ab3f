// The toolbar suites' world: a temporary HOME with a small tree, a real index
// in a folder of its own, a clock the test moves for delayed calls, fixed
// mounted volumes, and the application state over all of them (scans run the
// real workflow without detectors).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "DelayedCallClock.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "ScanFixture.hpp"
#include "State/DelayedCall.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora::test {

struct ToolbarWorld {
    TempHome home;
    TempDir data;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    std::shared_ptr<FixedMountedVolumes> volumes = std::make_shared<FixedMountedVolumes>();
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;

    ToolbarWorld() {
        writeFixtureHome(home.path());
        store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
        AppStateEnvironment environment{files.defaults(), home.path().string(), &pool, {}};
        environment.volumes = volumes;
        environment.schedule = clock.schedule();
        environment.makeWorkflow = [](IndexStore& index) {
            return std::make_unique<ScanWorkflowController>(
                index, nullptr, ScanWalker::bulk, VelmoraAppState::scanIncrementalOptions(),
                [](const std::string&) { return DevCacheDetectorList{}; }, ScanSkipList{},
                std::make_shared<FixedMountedVolumes>(), fixtureClassification());
        };
        environment.makeDocker = &RecordingDocker::make;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }

    // A stored scan: `minute` orders them, `root` is where it was made.
    void addScan(const std::string& id, int minute, bool complete, const std::string& root, int records = 2) {
        const Date created = dateFromUnix(1'800'000'000 + minute * 60, 0);
        ScanSummaryStore::writeScanMetadata(*store, id, created, {root});
        writeRecords(*store, id, root, 0, records);
        if (complete) ScanSummaryStore::markScanComplete(*store, id, created + std::chrono::seconds(30));
    }

    // What the index holds now, read by the test itself.
    std::vector<ScanSummary> scans() const {
        return ownRead([&] { return ScanSummaryStore::allScans(*store); });
    }
    bool scanStored(const std::string& id) const {
        return ownRead([&] { return ScanSummaryStore::scanExists(*store, id); });
    }

    // Lets every started read or delete end and hand its result back (a
    // result may start more work on the pool: a few rounds).
    void settle() {
        for (int i = 0; i < 3; ++i) {
            pool.waitForDone();
            QCoreApplication::processEvents();
        }
    }

    bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 120000); }

    void run(const std::function<void(VelmoraAppState::Done)>& operation) {
        bool done = false;
        operation([&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }
};

}  // namespace velmora::test
