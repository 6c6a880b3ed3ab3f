// The Large Files page's model over a scripted query on a worker pool: one
// query per key unless forced (the forced one stops the first), a filter
// change that drops every later report and result of the older load, the
// progress fraction, a failure that lets the same request load again,
// cancelling, paging, picks a finished load no longer lists, and the picks a
// plan (built on the pool) had to leave out until the next pick, a plan
// overtaken by a change of the picks or a newer plan dropped; a model
// destroyed while it reads stops the read.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>

#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/LargeFiles/LargeFilesModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestGate.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Rows = std::vector<LargeFileRow>;
using Progress = StreamProgress<Rows>;

Rows rowsOf(int count, const std::string& prefix = "/home/u/f") {
    Rows rows;
    for (int i = 0; i < count; ++i) rows.push_back({prefix + std::to_string(i), 1'000'000'000 - i});
    return rows;
}

// A query whose calls the test scripts: each call runs the next step on the
// worker; a step may report, wait for the test's release (or its stop), return
// rows or throw.
struct ScriptedQuery {
    using Step = std::function<Rows(const LargeFilesQuery::Options&, ScriptedQuery&)>;
    std::mutex mutex;
    std::condition_variable_any released;
    bool open = false;
    std::vector<Step> steps;
    std::atomic<int> calls = 0;
    std::atomic<int> stops = 0;

    LargeFilesModel::Query query() {
        return [this](IndexStore&, const std::string&, const LargeFilesFilter&, std::int64_t limit,
                      const LargeFilesQuery::Options& options) {
            if (limit != 500) throw std::logic_error("the page keeps 500 rows");
            const int call = calls++;
            Step step;
            {
                std::lock_guard lock(mutex);
                step = steps.at(static_cast<std::size_t>(call));
            }
            return step(options, *this);
        };
    }
    // Blocks until the test releases the gate or the load is stopped, and
    // at most a gate's patience, so that a fault fails the test instead of
    // hanging it.
    void waitForRelease(const LargeFilesQuery::Options& options) {
        std::unique_lock lock(mutex);
        if (!released.wait_for(lock, options.stop, TestGate::patience, [this] { return open; }) &&
            options.stop.stop_requested())
            ++stops;
    }
    // Blocks until the test releases the gate, whatever the load's stop.
    void waitForReleaseAlone() {
        std::unique_lock lock(mutex);
        released.wait_for(lock, TestGate::patience, [this] { return open; });
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        released.notify_all();
    }
};

struct ModelWorld {
    TempDir dir;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    ScriptedQuery script;
    LargeFilesModel model{script.query(), "/home/u"};

    ~ModelWorld() {
        script.release();
        pool.waitForDone();
    }
    void load(bool force = false, std::optional<std::int64_t> expected = std::nullopt,
              std::int64_t revision = 1) {
        model.load(&pool, store, "S", expected, revision, force);
    }
    bool settle() {
        return QTest::qWaitFor([&] { return !model.isLoading(); }, 10000);
    }
    // Every worker done and every hop to the main thread delivered.
    void drain() {
        pool.waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

ScriptedQuery::Step returning(Rows rows) {
    return [rows](const LargeFilesQuery::Options&, ScriptedQuery&) { return rows; };
}

}  // namespace

class LargeFilesModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aModelGoneStopsItsRead() {
        TempDir dir;
        QThreadPool pool;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        ScriptedQuery script;
        script.steps = {[](const LargeFilesQuery::Options& options, ScriptedQuery& self) {
            self.waitForRelease(options);
            return Rows{};
        }};
        auto model = std::make_unique<LargeFilesModel>(script.query(), "/home/u");
        model->load(&pool, store, "S", std::nullopt, 1, false);
        QVERIFY(QTest::qWaitFor([&] { return script.calls.load() == 1; }, 10000));
        model.reset();
        // Without the stop the read waits for the release.
        const bool stopped = pool.waitForDone(10000);
        script.release();
        pool.waitForDone();
        QVERIFY(stopped);
        QCOMPARE(script.stops.load(), 1);
        QCoreApplication::processEvents();
    }

    void oneQueryPerKeyUnlessForced() {
        ModelWorld world;
        world.script.steps = {[](const LargeFilesQuery::Options& options, ScriptedQuery& script) {
                                  script.waitForRelease(options);
                                  return rowsOf(1, "/old");
                              },
                              returning(rowsOf(2))};
        world.load();
        world.load();
        QVERIFY(world.model.isLoading());
        QVERIFY(QTest::qWaitFor([&] { return world.script.calls == 1; }, 10000));
        // Forced: the first load is stopped and its answer dropped.
        world.load(true);
        QVERIFY(world.settle());
        world.drain();
        QCOMPARE(world.script.calls.load(), 2);
        QCOMPARE(world.script.stops.load(), 1);
        QCOMPARE(world.model.rows(), rowsOf(2));
        QVERIFY(world.model.loadedKey().has_value());
        // Another revision or filter is another key.
        QCOMPARE(LargeFilesModel::loadKey("S", 1, LargeFilesFilter::defaultFilter()),
                 *world.model.loadedKey());
        auto inFolder = LargeFilesFilter::defaultFilter();
        inFolder.scope = LargeFilesScope::folder("/home/u|x");
        auto older = LargeFilesFilter::defaultFilter();
        older.age = LargeFileAge::year1;
        QCOMPARE_NE(LargeFilesModel::loadKey("S", 2, LargeFilesFilter::defaultFilter()),
                    *world.model.loadedKey());
        QCOMPARE_NE(LargeFilesModel::loadKey("S", 1, inFolder), *world.model.loadedKey());
        QCOMPARE_NE(LargeFilesModel::loadKey("S", 1, older), *world.model.loadedKey());
        // So is the scan's record count, once it is listed.
        QCOMPARE_NE(LargeFilesModel::loadKey("S", 1, LargeFilesFilter::defaultFilter(), 25),
                    *world.model.loadedKey());
    }

    void aFilterChangeDropsTheOlderLoad() {
        ModelWorld world;
        world.script.steps = {[](const LargeFilesQuery::Options& options, ScriptedQuery& script) {
                                  // Reports and answers only once the newer load has finished.
                                  script.waitForReleaseAlone();
                                  options.onUpdate({rowsOf(3, "/old"), 10, 20, false});
                                  return rowsOf(3, "/old");
                              },
                              returning(rowsOf(2))};
        world.load();
        QVERIFY(QTest::qWaitFor([&] { return world.script.calls == 1; }, 10000));
        world.model.toggle("/home/u/f1");
        world.model.filter.minSize = LargeFileMinSize::gb1;
        world.load();
        QVERIFY(world.settle());
        QCOMPARE(world.model.rows(), rowsOf(2));
        world.script.release();
        world.drain();
        QCOMPARE(world.model.rows(), rowsOf(2));
        QCOMPARE(world.model.fraction(), std::optional<double>());
        QVERIFY(world.model.selection().contains("/home/u/f1"));
        QVERIFY(!world.model.isLoading());
    }

    void theFractionOfTheReports() {
        const struct {
            const char* name;
            std::optional<std::int64_t> expected;
            std::int64_t read;
            std::optional<double> fraction;
        } cases[] = {
            {"no expected count", std::nullopt, 5, std::nullopt},
            {"an expected count of 0", 0, 5, std::nullopt},
            {"half read", 10, 5, 0.5},
            {"more read than expected", 10, 50, 0.99},
        };
        for (const auto& c : cases) {
            ModelWorld world;
            world.script.steps = {
                [read = c.read](const LargeFilesQuery::Options& options, ScriptedQuery& script) {
                    options.onUpdate({rowsOf(1), read, options.expected, false});
                    script.waitForRelease(options);
                    options.onUpdate({rowsOf(2), read, options.expected, true});
                    return rowsOf(2);
                }};
            world.load(false, c.expected);
            QVERIFY2(QTest::qWaitFor([&] { return world.model.rows().size() == 1; }, 10000), c.name);
            QVERIFY2(world.model.fraction() == c.fraction, c.name);
            world.script.release();
            QVERIFY2(world.settle(), c.name);
            // Done reports 1; the end of the load leaves no fraction.
            QVERIFY2(world.model.fraction() == std::nullopt, c.name);
            QCOMPARE(world.model.rows(), rowsOf(2));
        }
    }

    void aFailureLoadsAgainOnTheSameRequest() {
        ModelWorld world;
        world.script.steps = {returning(rowsOf(4)),
                              [](const LargeFilesQuery::Options&, ScriptedQuery&) -> Rows {
                                  throw std::runtime_error("Could not read the index.");
                              },
                              returning(rowsOf(1))};
        world.load();
        QVERIFY(world.settle());
        world.load(false, std::nullopt, 2);
        QVERIFY(world.settle());
        QVERIFY(world.model.failed());
        QCOMPARE(world.model.loadedKey(), std::optional<std::string>());
        QCOMPARE(world.model.rows(), rowsOf(4));  // the last list stays
        world.load(false, std::nullopt, 2);
        QVERIFY(world.settle());
        QCOMPARE(world.script.calls.load(), 3);
        QVERIFY(!world.model.failed());
        QCOMPARE(world.model.rows(), rowsOf(1));
    }

    void cancelStopsTheLoadAndKeepsWhatItShowed() {
        ModelWorld world;
        world.model.cancel();  // idle: nothing
        QVERIFY(!world.model.isLoading());
        world.script.steps = {[](const LargeFilesQuery::Options& options, ScriptedQuery& script) {
                                  options.onUpdate({rowsOf(3), 5, 10, false});
                                  script.waitForRelease(options);
                                  return rowsOf(9);
                              },
                              returning(rowsOf(1))};
        world.load(false, 10);
        QVERIFY(QTest::qWaitFor([&] { return world.model.rows().size() == 3; }, 10000));
        world.model.cancel();
        world.drain();
        QCOMPARE(world.script.stops.load(), 1);
        QVERIFY(!world.model.isLoading());
        QCOMPARE(world.model.rows(), rowsOf(3));
        QCOMPARE(world.model.fraction(), std::optional<double>(0.5));
        QCOMPARE(world.model.loadedKey(), std::optional<std::string>());
        world.load(false, 10);
        QVERIFY(world.settle());
        QCOMPARE(world.script.calls.load(), 2);
    }

    void pagingAndPicksOfAFinishedLoad() {
        ModelWorld world;
        world.script.steps = {returning(rowsOf(250)), returning(rowsOf(3))};
        world.load();
        QVERIFY(world.settle());
        QCOMPARE(world.model.visibleCount(), 100);
        for (const std::int64_t shown : {200, 250, 250}) {
            world.model.showMore();
            QCOMPARE(world.model.visibleCount(), shown);
        }
        world.model.toggle("/home/u/f1");
        world.model.toggle("/home/u/f200");
        world.model.filter.minSize = LargeFileMinSize::gb5;
        world.load();
        QCOMPARE(world.model.visibleCount(), 100);
        QVERIFY(world.settle());
        // f200 is no row of the new list.
        QVERIFY(world.model.selection().contains("/home/u/f1"));
        QVERIFY(!world.model.selection().contains("/home/u/f200"));
        world.model.clearSelection();
        QVERIFY(world.model.selection().isEmpty());
    }

    void theRefusedPicksWaitForTheNextPick() {
        ModelWorld world;
        world.script.steps = {returning(rowsOf(3))};
        world.load();
        QVERIFY(world.settle());
        TempDefaults files;
        AppStateEnvironment environment{files.defaults(), "/home/u", &world.pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(world.store, std::move(environment));
        int answers = 0;
        std::optional<ReclaimPlan> answer;
        const auto plan = [&] {
            world.model.plan(state, [&](std::optional<ReclaimPlan> plan) {
                ++answers;
                answer = std::move(plan);
            });
        };
        // No current scan: the planner refuses every pick, in the order of the rows.
        world.model.toggle("/home/u/f2");
        world.model.toggle("/home/u/f0");
        plan();
        QVERIFY(QTest::qWaitFor([&] { return answers == 1; }, 30000));
        QVERIFY(!answer.has_value());
        const std::vector<LargeFilesPlan::Refusal> refused{
            {"/home/u/f0", LargeFilesRefusal::item(SingleItemRefusal::noScan())},
            {"/home/u/f2", LargeFilesRefusal::item(SingleItemRefusal::noScan())}};
        QCOMPARE(world.model.skipped(), refused);
        world.model.toggle("/home/u/f1");
        QVERIFY(world.model.skipped().empty());
        plan();
        QVERIFY(QTest::qWaitFor([&] { return answers == 2; }, 30000));
        QCOMPARE(world.model.skipped().size(), std::size_t(3));
        world.model.clearSelection();
        QVERIFY(world.model.skipped().empty());

        // A plan of picks changed before it landed, or overtaken by a newer
        // plan, is dropped with its refusals.
        struct Row {
            const char* name;
            std::function<void()> meanwhile;
            int answers;
            std::size_t skipped;
        };
        const Row rows[] = {
            {"a pick changed", [&] { world.model.toggle("/home/u/f1"); }, 0, 0},
            {"the picks cleared", [&] { world.model.clearSelection(); }, 0, 0},
            {"a newer plan", plan, 1, 1},
        };
        for (const auto& row : rows) {
            world.model.clearSelection();
            world.model.toggle("/home/u/f0");
            answers = 0;
            plan();
            row.meanwhile();
            world.drain();
            QVERIFY2(answers == row.answers, row.name);
            QVERIFY2(world.model.skipped().size() == row.skipped, row.name);
        }
        world.drain();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("LargeFilesModel", velmora::test::LargeFilesModelTests)
#include "LargeFilesModelTests.moc"
