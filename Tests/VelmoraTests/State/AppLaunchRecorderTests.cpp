// The application launch recorder on a scripted workspace and a temporary
// index: one start records once, applications without a bundle id are never
// recorded, a later path fills the stored one and a missing one keeps it, a
// failing write leaves the rest of its batch, a report after the release
// writes nothing, and the Linux workspace records nothing.
#include <mutex>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "IndexStore/IndexStore.hpp"
#include "State/AppLaunchRecorder.hpp"
#include "TestSupport.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora::test {

namespace {

// Stands in for the desktop, so that launches happen exactly when a test asks for them, and lets
// the real recorder write to a real index in a temporary folder. A test sets the running
// applications, starts the recorder, waits for its writes and only then reads the table with a
// separate program. The workspace keeps two copies of the recorder's handler: one is cleared when
// the registration is released, the other stays callable to imitate a report that arrives too
// late.
class ScriptedWorkspace final : public AppWorkspace {
public:
    // Lives as long as the observation: destroying it ends the reports. It refers to the
    // workspace, which therefore has to outlive it.
    class Registration final : public Observation {
    public:
        explicit Registration(ScriptedWorkspace& owner) : owner_(owner) {}
        ~Registration() override {
            // The same lock as in launch, so a release waits for a report in progress, and no
            // later launch finds the handler.
            const std::lock_guard guard(owner_.lock_);
            owner_.handler_ = nullptr;
        }

    private:
        ScriptedWorkspace& owner_;
    };

    std::vector<Application> runningApplications() const override { return running; }
    std::unique_ptr<Observation> observeLaunches(OnLaunch onLaunch) override {
        const std::lock_guard guard(lock_);
        ++registrations;
        // Copied first and moved second; the other way round, handler_ would be copied from an
        // emptied function.
        handler_ = onLaunch;
        kept_ = std::move(onLaunch);
        return std::make_unique<Registration>(*this);
    }

    // A launch as the desktop reports it, to the registered handler.
    void launch(const Application& application) {
        // The handler runs with the lock held, so it must not release its registration or register
        // again on this thread.
        const std::lock_guard guard(lock_);
        if (handler_) handler_(application);
    }
    // The same launch to the handler as it was registered, as a report that
    // crossed the release would reach it.
    void lateLaunch(const Application& application) { kept_(application); }

    std::vector<Application> running;
    int registrations = 0;

private:
    std::mutex lock_;
    OnLaunch handler_;
    OnLaunch kept_;
};

// The order of the members matters: the store's path comes from dir, and as members are destroyed
// in reverse, this struct lets go of the store before the folder is removed.
struct RecorderWorld {
    TempDir dir;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::shared_ptr<ScriptedWorkspace> workspace = std::make_shared<ScriptedWorkspace>();

    // Without an argument the recorder watches the scripted workspace. The clock always gives the
    // same day, so no result depends on the date of the run.
    std::unique_ptr<AppLaunchRecorder> recorder(std::shared_ptr<AppWorkspace> other = nullptr) {
        return std::make_unique<AppLaunchRecorder>(store, other ? other : workspace, [] { return fixtureDay(); });
    }

    // The table as sqlite3 reads it: "bundle|path|count" per row, by bundle id.
    std::string rows() const {
        // Reads the file from another process, so it sees only what was committed. A null path
        // prints as "-", which tells it apart from an empty text, and an empty table gives an
        // empty string.
        const auto read = runProgram("sqlite3", {(dir.path() / "index.sqlite").string(),
                                                 "SELECT bundleId, coalesce(path, '-'), launchCount "
                                                 "FROM app_launches ORDER BY bundleId"});
        return read.out;
    }
};

}  // namespace

class AppLaunchRecorderTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startingTwiceRecordsOnceAndRegistersOnce() {
        RecorderWorld world;
        // One application with a path, one without a bundle id and one without a path: three
        // running, two rows expected.
        world.workspace->running = {{"org.one", "/apps/one"}, {std::nullopt, "/apps/nameless"}, {"org.two", {}}};
        auto recorder = world.recorder();
        QVERIFY(!recorder->started());
        recorder->start();
        recorder->start();
        QVERIFY(recorder->started());
        QVERIFY(recorder->waitForWrites(30000));
        // A second start that was not ignored would show twice: as a second registration here, and
        // as counts of 2 in the rows below.
        QCOMPARE(world.workspace->registrations, 1);
        QCOMPARE(world.rows(), std::string("org.one|/apps/one|1\norg.two|-|1\n"));
    }

    void aLaterPathFillsTheStoredOneAndAMissingOneKeepsIt() {
        RecorderWorld world;
        world.workspace->running = {{"org.tool", {}}};
        auto recorder = world.recorder();
        recorder->start();
        QVERIFY(recorder->waitForWrites(30000));
        QCOMPARE(world.rows(), std::string("org.tool|-|1\n"));
        // The count for org.tool goes 1, 2, 3 over the start and its two launches. The nameless
        // launch in between adds neither a row nor a count.
        world.workspace->launch({"org.tool", "/apps/tool"});
        world.workspace->launch({std::nullopt, "/apps/nameless"});
        QVERIFY(recorder->waitForWrites(30000));
        QCOMPARE(world.rows(), std::string("org.tool|/apps/tool|2\n"));
        world.workspace->launch({"org.tool", {}});
        QVERIFY(recorder->waitForWrites(30000));
        QCOMPARE(world.rows(), std::string("org.tool|/apps/tool|3\n"));
    }

    void aFailingWriteLeavesTheRestOfItsBatch() {
        RecorderWorld world;
        // The trigger makes SQLite reject one bundle id. That application stands in the middle of
        // the batch, so the rows on both sides show that the writes before it are kept and those
        // after it still happen.
        world.store->pool().write([](SQLiteDatabase& db) {
            db.execute("CREATE TRIGGER refuse BEFORE INSERT ON app_launches WHEN NEW.bundleId = 'org.bad' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        });
        world.workspace->running = {{"org.first", {}}, {"org.bad", {}}, {"org.last", {}}};
        auto recorder = world.recorder();
        recorder->start();
        QVERIFY(recorder->waitForWrites(30000));
        QCOMPARE(world.rows(), std::string("org.first|-|1\norg.last|-|1\n"));
    }

    void aReportAfterTheReleaseWritesNothing() {
        RecorderWorld world;
        auto recorder = world.recorder();
        recorder->start();
        // Destroys the recorder and with it the registration. The launch that follows finds no
        // handler; the late one calls the kept copy, which must cope with its recorder being gone.
        recorder.reset();
        world.workspace->launch({"org.after", {}});
        world.workspace->lateLaunch({"org.after", {}});
        QCOMPARE(world.rows(), std::string());
    }

    void noRunningApplicationWritesNothingAndStillRegisters() {
        RecorderWorld world;
        world.workspace->running = {{std::nullopt, "/apps/nameless"}};
        auto recorder = world.recorder();
        recorder->start();
        QVERIFY(recorder->waitForWrites(30000));
        QCOMPARE(world.workspace->registrations, 1);
        QCOMPARE(world.rows(), std::string());
        // Registering does not depend on having had something to write: the first launch
        // afterwards still makes a row.
        world.workspace->launch({"org.late", {}});
        QVERIFY(recorder->waitForWrites(30000));
        QCOMPARE(world.rows(), std::string("org.late|-|1\n"));
    }

    void theLinuxWorkspaceRecordsNothing() {
        RecorderWorld world;
        const auto system = AppWorkspace::system();
        QVERIFY(system->runningApplications().empty());
        auto recorder = world.recorder(system);
        recorder->start();
        // Counts as started even though this workspace reports no running application, and waiting
        // succeeds with nothing to write.
        QVERIFY(recorder->started());
        QVERIFY(recorder->waitForWrites(30000));
        QCOMPARE(world.rows(), std::string());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppLaunchRecorder", velmora::test::AppLaunchRecorderTests)

#include "AppLaunchRecorderTests.moc"
