// Detached work: the continuation runs on the main thread with the work's
// value or, when the work throws, with the failure's sentence, so that every
// caller's completion is reached; never once its context is gone. And a
// caller, the Trash page model, over a reading that throws.
#include <memory>
#include <stdexcept>
#include <string>

#include <QTest>
#include <QThread>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "State/Detached.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Hands work to a thread pool through runDetached and watches what comes back in the continuation.
// Each test owns its pool, and the test thread has to run its event loop, through qWaitFor or
// processEvents, before a continuation can arrive. The continuations write into locals by
// reference, so a test waits for them before those locals end. The last test takes the same path
// through TrashModel, whose reading is swapped for a lambda that throws on demand.
class DetachedTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theContinuationGetsTheValueOrTheFailure() {
        QThreadPool pool;
        QObject context;
        struct Row {
            const char* name;
            std::function<int()> work;
            bool ok;
            int value;
            std::string error;
        };
        // The third row throws an int, which is no std::exception and has no what(), so a general
        // sentence has to stand in for the message.
        const std::vector<Row> rows{
            {"a value", [] { return 42; }, true, 42, ""},
            {"a standard exception", []() -> int { throw std::runtime_error("The index is locked."); }, false,
             0, "The index is locked."},
            {"anything else thrown", []() -> int { throw 7; }, false, 0, "An unexpected error occurred."},
        };
        for (const auto& row : rows) {
            // Declared inside the loop so that every row starts empty; a value left from the row
            // before would end the wait at once.
            std::optional<DetachedResult<int>> got;
            QThread* ranOn = nullptr;
            runDetached(&pool, &context, row.work, [&](DetachedResult<int> result) {
                ranOn = QThread::currentThread();
                got.emplace(std::move(result));
            });
            QVERIFY2(QTest::qWaitFor([&] { return got.has_value(); }, 30000), row.name);
            QVERIFY2(ranOn == QThread::currentThread(), row.name);
            QVERIFY2(got->ok() == row.ok, row.name);
            QVERIFY2(got->error() == row.error, row.name);
            // The first star opens the optional, the second the result, which holds a value only
            // when the work did not throw.
            if (row.ok) QVERIFY2(**got == row.value, row.name);
        }
    }

    void workWithoutAValueReportsItsFailureToo() {
        QThreadPool pool;
        QObject context;
        std::optional<DetachedResult<void>> got;
        runDetached(
            &pool, &context, [] { throw std::runtime_error("disk full"); },
            [&](DetachedResult<void> result) { got.emplace(std::move(result)); });
        QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 30000));
        QVERIFY(!got->ok());
        QCOMPARE(got->error(), std::string("disk full"));
        // Without this reset the next wait would find the failure from the first run and return
        // before the second had reported.
        got.reset();
        runDetached(
            &pool, &context, [] {}, [&](DetachedResult<void> result) { got.emplace(std::move(result)); });
        QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 30000));
        QVERIFY(got->ok());
    }

    void nothingRunsOnceTheContextIsGone() {
        QThreadPool pool;
        auto context = std::make_unique<QObject>();
        bool ran = false;
        runDetached(
            &pool, context.get(), []() -> int { throw std::runtime_error("late"); },
            [&](DetachedResult<int>) { ran = true; });
        // The event loop has not run since the work was handed over, so the context goes before a
        // continuation could be delivered, whether or not the work has already thrown.
        context.reset();
        // Waits without running the event loop. Once the pool is done nothing more can be queued,
        // so the check below is not merely too early.
        QVERIFY(pool.waitForDone(30000));
        // The queued call is delivered and finds no context.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!ran);
    }

    // The Trash page over a reading that throws: the caller's completion
    // still runs, loading ends and the last snapshot stays.
    void aFailedTrashReadingStillEndsItsRefresh() {
        TempDir dir;
        QThreadPool pool;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        bool fails = false;
        TrashModelServices services;
        services.pool = &pool;
        // The flag is held by reference, so setting it later changes what the next reading does
        // without building a new model.
        services.read = [&fails](IndexStore&, const TrashInventory::PartialReport&) -> TrashReading {
            if (fails) throw std::runtime_error("The Trash folder cannot be read.");
            TrashReading reading;
            reading.snapshot = TrashSnapshot::empty();
            return reading;
        };
        TrashModel trash(std::move(services));
        bool done = false;
        trash.refresh(store, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QVERIFY(trash.hasLoaded());
        // A copy, so that the comparison at the end is against the old value and not against
        // whatever the model holds by then.
        const auto before = trash.snapshot();

        fails = true;
        done = false;
        trash.refresh(store, [&] { done = true; });
        // The reading's end is reported through the event loop, which has not run since refresh(),
        // so loading must still be on here even if the reading has already thrown.
        QVERIFY(trash.isLoading());
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QVERIFY(!trash.isLoading());
        QVERIFY(trash.snapshot() == before);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("Detached", velmora::test::DetachedTests)

#include "DetachedTests.moc"
