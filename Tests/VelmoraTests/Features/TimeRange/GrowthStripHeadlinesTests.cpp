// The growth strips' headlines on the worker pool: a headline waits behind
// a read the user asked for that was queued after it, and still lands.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "Features/TimeRange/GrowthStripHeadlines.hpp"
#include "IndexStore/IndexStore.hpp"
#include "State/Detached.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

class GrowthStripHeadlinesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headlinesWaitBehindTheUsersReads() {
        TempDir dir;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        // One worker, held busy, so that the order of the waiting work shows.
        QThreadPool pool;
        pool.setMaxThreadCount(1);
        std::promise<void> release;
        pool.start([held = release.get_future().share()] { held.wait(); });

        QObject context;
        std::vector<std::string> order;
        GrowthStripHeadlines headlines(&context, [&] { order.push_back("headline"); });
        GrowthEvent event;
        event.id = 7;
        event.deltaBytes = 5'000'000'000;
        headlines.follow({event}, &pool, store, std::string("scan-1"));
        // A read of the page, asked for after the strip came on screen.
        runDetached(
            &pool, &context, [] { return 0; }, [&](DetachedResult<int>) { order.push_back("read"); });

        release.set_value();
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), std::size_t(2), 10'000);
        QCOMPARE(order, (std::vector<std::string>{"read", "headline"}));
        QVERIFY(headlines.loaded(7).has_value());
        pool.waitForDone();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("GrowthStripHeadlines", velmora::test::GrowthStripHeadlinesTests)
#include "GrowthStripHeadlinesTests.moc"
