// The boot-clock timer: it runs on a timerfd, calls once, and never after it
// was cancelled or destroyed; a handle destroyed inside its own call is safe.
#include <memory>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Platform/BootClockTimer.hpp"
#include "State/DelayedCall.hpp"

namespace velmora::test {

class BootClockTimerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void callsOnceOnTheBootClock() {
        int calls = 0;
        BootClockTimer timer(std::chrono::milliseconds(1), [&] { ++calls; });
        QVERIFY(timer.countsSleep());
        QVERIFY(QTest::qWaitFor([&] { return calls > 0; }, 10000));
        bool later = false;
        BootClockTimer witness(std::chrono::milliseconds(5), [&] { later = true; });
        QVERIFY(QTest::qWaitFor([&] { return later; }, 10000));
        QCOMPARE(calls, 1);
    }

    void aCancelledOrDestroyedTimerNeverCalls() {
        int calls = 0;
        BootClockTimer cancelled(std::chrono::milliseconds(0), [&] { ++calls; });
        cancelled.cancel();
        {
            BootClockTimer destroyed(std::chrono::milliseconds(0), [&] { ++calls; });
        }
        // A later timer that does call shows the earlier two had their chance.
        bool later = false;
        BootClockTimer witness(std::chrono::milliseconds(5), [&] { later = true; });
        QVERIFY(QTest::qWaitFor([&] { return later; }, 10000));
        QCOMPARE(calls, 0);
    }

    void aDelayedCallMayReplaceItsHandleInsideItsCall() {
        QObject context;
        int calls = 0;
        std::unique_ptr<DelayedCall> handle;
        handle = DelayedCall::bootTimer(&context, std::chrono::milliseconds(0), [&] {
            ++calls;
            handle = DelayedCall::bootTimer(&context, std::chrono::milliseconds(0), [&] {
                ++calls;
                handle.reset();
            });
        });
        QVERIFY(QTest::qWaitFor([&] { return calls == 2 && !handle; }, 10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(calls, 2);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("BootClockTimer", velmora::test::BootClockTimerTests)
#include "BootClockTimerTests.moc"
