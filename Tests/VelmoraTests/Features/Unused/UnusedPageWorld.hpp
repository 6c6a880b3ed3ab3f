// A real application state over a temporary index with three complete
// scans (A, B, C), a folder of files that exist, and an unused engine that
// records each refresh and stores the report prepared for its scan; for the
// Unused page's controller and its worktrees page.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanFixture.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

// Loads read the real index; a refresh records its scan and stores the
// report prepared for it, if any.
class RecordingUnusedEngine final : public UnusedRefreshing {
public:
    explicit RecordingUnusedEngine(std::shared_ptr<IndexStore> store)
        : store_(std::move(store)), stored_(UnusedRefreshing::system(store_)) {}

    Result load(const std::string& scanId) override { return stored_->load(scanId); }

    void refresh(const std::string& scanId, const OnCollector&, const OnPartial&, std::stop_token) override {
        std::optional<UnusedReport> report;
        {
            const std::lock_guard guard(lock_);
            refreshed_.push_back(scanId);
            if (auto found = reports.find(scanId); found != reports.end()) report = found->second;
        }
        if (report) UnusedStore::writeUnusedReport(*store_, *report);
    }

    std::vector<std::string> refreshed() {
        const std::lock_guard guard(lock_);
        return refreshed_;
    }

    std::map<std::string, UnusedReport> reports;  // set before the refresh runs

private:
    std::shared_ptr<IndexStore> store_;
    std::shared_ptr<UnusedRefreshing> stored_;
    std::mutex lock_;
    std::vector<std::string> refreshed_;
};

struct UnusedPageWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::shared_ptr<RecordingUnusedEngine> engine = std::make_shared<RecordingUnusedEngine>(store);
    std::unique_ptr<VelmoraAppState> state;
    std::string live;

    UnusedPageWorld() {
        pool.setMaxThreadCount(2);
        live = (dir.path() / "live").string();
        for (const std::string id : {"A", "B", "C"}) {
            const Date created = dateFromUnix(1'800'000'000, 0);
            ScanSummaryStore::writeScanMetadata(*store, id, created, {live});
            writeRecords(*store, id, live, 0, 1);
            ScanSummaryStore::markScanComplete(*store, id, created + std::chrono::seconds(5));
        }
        AppStateEnvironment environment{files.defaults(), dir.path().string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        environment.unused = engine;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }

    UnusedItem liveItem(const std::string& name, std::int64_t size) {
        const auto path = live + "/" + name;
        writeFile(path, "x");
        return plainItem(UnusedKind::neverOpenedDownload, path, size);
    }

    // Waits until the pool is idle and every queued continuation has run.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            QVERIFY(QTest::qWaitFor([&] { return pool.activeThreadCount() == 0; }, 30000));
            QCoreApplication::processEvents();
        }
    }
};

}  // namespace velmora::test
