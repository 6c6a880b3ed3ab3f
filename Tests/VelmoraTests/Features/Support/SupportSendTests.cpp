// Sending a problem report: it runs on the application's worker pool, not
// Qt's global one, and the sends' stop ends a send in flight at once, so
// that quitting during a send keeps its bound. A peer that never answers is
// a sender that waits until it is stopped.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stop_token>

#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "Features/Support/SupportController.hpp"
#include "Platform/CancellationError.hpp"
#include "Support/SupportSendError.hpp"

namespace velmora::test {

class SupportSendTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quittingStopsASendInFlight() {
        QThreadPool pool;
        SupportController::useWorkerPool(&pool);
        std::atomic<bool> waiting = false;
        std::atomic<bool> onTheApplicationsPool = false;
        SupportController controller(
            [&](const SupportReport&, std::stop_token stop) -> std::string {
                onTheApplicationsPool = pool.activeThreadCount() == 1;
                std::mutex mutex;
                std::unique_lock lock(mutex);
                std::condition_variable_any never;
                waiting = true;
                // The service never answers: only the stop ends the wait.
                never.wait(lock, stop, [] { return false; });
                throw CancellationError();
            },
            &SupportController::runOnWorkerPool, QStringLiteral("help@example.org"));
        controller.preparePage();
        auto* model = controller.pageModel();
        QVERIFY(model != nullptr);
        model->setEmail(QStringLiteral("me@example.org"));
        model->setSubject(QStringLiteral("Scan stops"));
        model->setMessage(QStringLiteral("The scan stops at 40 %."));
        model->send();
        QCOMPARE(model->phase(), QStringLiteral("sending"));
        QVERIFY(QTest::qWaitFor([&] { return waiting.load(); }, 30000));
        QVERIFY(onTheApplicationsPool);
        QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);

        const auto asked = std::chrono::steady_clock::now();
        SupportController::sendsStop().request_stop();
        QVERIFY(pool.waitForDone(2000));
        QVERIFY(std::chrono::steady_clock::now() - asked < std::chrono::seconds(2));
        QVERIFY(QTest::qWaitFor([&] { return model->phase() == QStringLiteral("failed"); }, 30000));
        QCOMPARE(model->failure(), QString::fromStdString(SupportSendError::network().userMessage()));
        SupportController::useWorkerPool(nullptr);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("SupportSend", velmora::test::SupportSendTests)

#include "SupportSendTests.moc"
