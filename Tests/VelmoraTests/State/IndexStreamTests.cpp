// A streaming read off the main thread, over scripted reads: three quick
// reports give at least the last, which is done; a read failing before its
// first report gives no element and the failed end; one failing later gives
// its reports, then the failed end; a consumer that attaches late gets the
// newest report made meanwhile; dropping the stream stops the read within
// the next check and delivers nothing more.
#include <atomic>
#include <vector>

#include <QTest>
#include <QThreadPool>

#include "AppTestRegistry.hpp"
#include "State/IndexStream.hpp"

namespace velmora::test {

namespace {

using Stream = IndexStream<int>;
using Progress = StreamProgress<int>;

struct Seen {
    std::vector<Progress> elements;
    std::optional<bool> failed;
};

void follow(Stream& stream, QObject& context, Seen& seen) {
    stream.consume(
        &context, [&seen](Progress progress) { seen.elements.push_back(std::move(progress)); },
        [&seen](bool failed) { seen.failed = failed; });
}

}  // namespace

class IndexStreamTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reportsAndEnds() {
        struct Case {
            const char* name;
            std::vector<Progress> reports;
            bool throws;
            bool attachLate;
            std::vector<int> firstAndLast;  // the first and the last element seen; empty for none
        };
        const std::vector<Case> cases{
            {"three quick reports", {{1, 1, 3, false}, {2, 2, 3, false}, {3, 3, 3, true}}, false, false, {}},
            {"failure before the first report", {}, true, false, {}},
            {"failure after two reports", {{1, 1, {}, false}, {2, 2, {}, false}}, true, false, {}},
            {"a consumer attaching late",
             {{1, 1, {}, false}, {2, 2, {}, false}, {3, 3, {}, true}},
             false,
             true,
             {3, 3}},
        };
        for (const auto& each : cases) {
            QThreadPool pool;
            QObject context;
            Seen seen;
            auto stream = Stream::run(&pool, [&each](const Stream::Report& report, std::stop_token) {
                for (const auto& progress : each.reports) report(progress);
                if (each.throws) throw std::runtime_error("unreadable");
            });
            if (each.attachLate) pool.waitForDone();
            follow(*stream, context, seen);
            QVERIFY2(QTest::qWaitFor([&] { return seen.failed.has_value(); }, 10000), each.name);
            QCOMPARE(*seen.failed, each.throws);
            if (each.reports.empty()) {
                QVERIFY2(seen.elements.empty(), each.name);
                continue;
            }
            QVERIFY2(!seen.elements.empty(), each.name);
            QVERIFY2(seen.elements.size() <= each.reports.size(), each.name);
            // Newest wins: whatever was skipped, the last element is the read's last report.
            QCOMPARE(seen.elements.back(), each.reports.back());
            if (!each.firstAndLast.empty()) {
                QCOMPARE(seen.elements.size(), std::size_t{1});
                QCOMPARE(seen.elements.front().value, each.firstAndLast.front());
            }
        }
    }

    void droppingTheStreamStopsTheRead() {
        QThreadPool pool;
        QObject context;
        Seen seen;
        std::atomic<int> rowsAfterStop = -1;
        std::atomic<bool> started = false;
        auto stream = Stream::run(&pool, [&](const Stream::Report& report, std::stop_token stop) {
            // A read that checks its token every 1024 rows, as the index reads do.
            for (int row = 0;; ++row) {
                started = true;
                if (row % 1024 == 0) {
                    if (stop.stop_requested()) {
                        report({row, row, {}, false});
                        return;
                    }
                    report({row, row, {}, false});
                }
                if (stop.stop_requested() && rowsAfterStop < 0) rowsAfterStop = 0;
                if (rowsAfterStop >= 0) ++rowsAfterStop;
            }
        });
        follow(*stream, context, seen);
        QVERIFY(QTest::qWaitFor([&] { return started.load() && !seen.elements.empty(); }, 10000));
        stream.reset();
        QVERIFY(pool.waitForDone(10000));
        QVERIFY(rowsAfterStop.load() <= 1024);
        const auto delivered = seen.elements.size();
        QCoreApplication::processEvents();
        QCOMPARE(seen.elements.size(), delivered);
        QVERIFY(!seen.failed.has_value());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("IndexStream", velmora::test::IndexStreamTests)
#include "IndexStreamTests.moc"
