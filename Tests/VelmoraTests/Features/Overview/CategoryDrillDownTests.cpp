// The category sheet's model over a temporary index written through the
// record store: System Data's progress stays at or below 99 % until the
// last report and equal bucket totals keep their listing order; buckets are
// read once, lazily, and keep streaming while closed; closing the sheet
// stops all three running reads within the next 1024 rows, and a new sheet
// reads afresh; Developer Caches lists its 100 largest paths; the share tile,
// the item counts and the empty texts; failed reads show the failure text,
// never the empty one; the application sheet's stream.
#include <algorithm>
#include <atomic>
#include <clocale>
#include <map>
#include <mutex>

#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Apps/AppDrillDownModel.hpp"
#include "Features/Overview/CategoryDrillDownModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/PlatformWords.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "StateWorld.hpp"

namespace velmora::test {

namespace {

// Rows are written under this id and the state names it as current, so both have to match for a
// sheet to find anything.
const std::string scanId = "scan-drill";
using PathRows = CategoryDrillDownModel::PathRows;
using BucketRows = CategoryDrillDownModel::BucketRows;

// An application state over a temporary index, with the scan current.
struct DrillDownWorld : StateWorld {
    // Sheets take the current scan from the state; the test without a scan clears it again.
    DrillDownWorld() { state->setCurrentScanId(scanId); }

    // `count` rows below the folder named f0, f1 …, of `bytes` each unless `sizeOf` says.
    void write(const std::string& folder, int count, std::int64_t bytes, Category category,
               std::function<std::int64_t(int)> sizeOf = {}) const {
        // Collected first and handed to the store in one call, since some tests write thousands of
        // rows.
        std::vector<ScanRecord> records;
        for (int i = 0; i < count; ++i) {
            ScanRecord r;
            r.scanId = scanId;
            r.path = folder + "/f" + std::to_string(i);
            // sizeOf wins over bytes when it is given, so a caller that passes it may leave bytes
            // at 0.
            r.allocSize = sizeOf ? sizeOf(i) : bytes;
            r.size = r.allocSize;
            r.isRegularFile = true;
            // One byte holds 0 to 255, so the number wraps at 250, and rows 0 and 250 of a folder
            // carry the same identifier.
            r.fileResourceIdentifier = {1, 2, static_cast<std::uint8_t>(i % 250)};
            r.category = std::string(Categories::rawValue(category));
            records.push_back(std::move(r));
        }
        ScanRecordStore::write(*store, records);
    }

    // Returns a sheet that is set up but not started, so a test can connect signals or choose an
    // open card first. The reads are set before start(), which would otherwise run without the
    // wrappers. The sheet gets a plain pointer to the state, so the world is declared before it
    // and outlives it.
    std::unique_ptr<CategoryDrillDownModel> sheet(Category category,
                                                  const CategoryDrillDownModel::Reads& reads) {
        auto model = std::make_unique<CategoryDrillDownModel>();
        model->setReads(reads);
        model->setAppState(state.get());
        model->setCategory(QString::fromStdString(std::string(Categories::rawValue(category))));
        return model;
    }
};

// The index's reads with a clock that moves 0.2 s at every look, so every
// 1024th row reports; counts each read by its filter.
struct CountingReads {
    // Shared, because the lambdas keep their own references: CountingReads{}.reads() leaves reads
    // that work after the temporary is gone. The mutex guards the counts, which reads on several
    // threads may change at once.
    std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::map<std::string, int>> counts = std::make_shared<std::map<std::string, int>>();

    // A bucket filter is counted under the bucket's raw name, such as "Trash"; another filter
    // under its argument.
    static std::string nameOf(const TopPathsFilter& filter) {
        if (const auto* bucket = filter.bucket()) return std::string(SystemDataBuckets::rawValue(*bucket));
        return filter.argument();
    }
    // Takes the options by value and changes that copy's clock. The time point lives behind a
    // shared pointer, so copies of the lambda keep advancing one clock, which starts at zero and
    // gains 200 ms per call.
    template <class Value>
    static StreamOptions<Value> ticking(StreamOptions<Value> options) {
        auto now = std::make_shared<std::chrono::steady_clock::time_point>();
        options.now = [now] { return *now += std::chrono::milliseconds(200); };
        return options;
    }
    CategoryDrillDownModel::Reads reads() const {
        CategoryDrillDownModel::Reads reads;
        reads.topPaths = [mutex = mutex, counts = counts](IndexStore& store, const std::string& scan,
                                                          const TopPathsFilter& filter, std::int64_t limit,
                                                          const StreamOptions<PathRows>& options) {
            {
                // The lock covers just the count. Held across the read below, it would make
                // parallel reads wait for one another.
                std::lock_guard lock(*mutex);
                ++(*counts)[nameOf(filter)];
            }
            StreamingTopPaths::topPaths(store, scan, filter, limit, ticking(options));
        };
        reads.buckets = [mutex = mutex, counts = counts](IndexStore& store, const std::string& scan,
                                                         const StreamOptions<BucketRows>& options) {
            {
                std::lock_guard lock(*mutex);
                // This read has no filter to name it, so it gets a fixed key.
                ++(*counts)["buckets"];
            }
            StreamingTopPaths::systemDataBuckets(store, scan, ticking(options));
        };
        return reads;
    }
    // Looks the name up without inserting it, so asking about a read that never ran gives 0 and
    // leaves the map as it was.
    int count(const std::string& name) const {
        std::lock_guard lock(*mutex);
        const auto found = counts->find(name);
        return found == counts->end() ? 0 : found->second;
    }
};

// Keeps the rows' order, so comparing the result checks order and membership together.
QStringList keysOf(const QVariantList& rows) {
    QStringList keys;
    for (const auto& row : rows) keys.append(row.toMap().value(QStringLiteral("key")).toString());
    return keys;
}

// A map without "done" counts as not settled, so a wait on it goes on until the timeout.
bool settled(const QVariantMap& bucket) {
    return bucket.value(QStringLiteral("done")).toBool();
}

}  // namespace

// Each test fills a temporary index or the state's rollups, opens a sheet and waits for its reads
// to end. The reads run on a pool, and QTest::qWaitFor() keeps the event loop turning so that
// their reports can reach the sheet. Where the order of events matters, a wrapper around a read
// blocks it on a semaphore until the test or the sheet lets it go. The wrappers call the real
// reads, except in the failure test, which puts throwing ones in their place.
class CategoryDrillDownTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void systemDataProgressAndBucketOrder() {
        DrillDownWorld world;
        // Time Machine and Trash hold the same bytes; the rollup says 400,000 files.
        world.write("/Volumes/com.apple.TimeMachine/s", 3000, 100, Category::systemData);
        world.write("/home/u/.Trash", 3000, 100, Category::systemData);
        world.write("/private/var/log", 10, 7, Category::systemData);
        // The bytes match the rows: 2 x 3000 x 100 + 10 x 7 = 600070. The file count does not, as
        // just 6010 rows are written, which shows below where the item figure comes from.
        world.state->setCategoryRollup({{Category::systemData, 600070, 400000}, {Category::media, 10, 1}});
        CountingReads counting;
        auto reads = counting.reads();
        // Each report waits until the sheet has taken it, so every one is seen.
        auto taken = std::make_shared<QSemaphore>(0);
        // A copy of the read as it is now. Calling reads.buckets inside the new lambda would have
        // it call itself.
        auto sums = reads.buckets;
        reads.buckets = [sums, taken](IndexStore& store, const std::string& scan,
                                      const StreamOptions<BucketRows>& options) {
            // The options arrive const, so a copy carries the changed callback.
            auto handshake = options;
            handshake.onUpdate = [report = options.onUpdate,
                                  taken](const StreamProgress<BucketRows>& progress) {
                report(progress);
                // The reading thread stops here until the changed handler releases it; without
                // this, later reports could overtake earlier ones. The last report does not wait,
                // as no other follows it.
                if (!progress.done) taken->acquire();
            };
            sums(store, scan, handshake);
        };
        auto model = world.sheet(Category::systemData, reads);
        QCOMPARE(model->content(), QStringLiteral("systemData"));
        // A sheet counts as fetching before start() too, so it does not look empty in the
        // meantime.
        QVERIFY(model->fetching());

        std::vector<double> fractions;
        std::vector<QStringList> orders;
        // Connected before start() so that the first report is not missed. A negative fraction is
        // left out, as it stands for no known progress.
        connect(model.get(), &CategoryDrillDownModel::changed, this, [&] {
            if (model->fetching() && model->fetchFraction() >= 0) fractions.push_back(model->fetchFraction());
            orders.push_back(keysOf(model->buckets()));
            // Released after both lists are filled, so the reader cannot go on while a state is
            // being recorded.
            taken->release();
        });
        model->start();
        // Must turn the event loop: the reader waits for the handler above, and that runs on this
        // thread.
        QVERIFY(QTest::qWaitFor([&] { return !model->fetching(); }, 30000));
        QVERIFY(!fractions.empty());
        for (const double fraction : fractions)
            QVERIFY2(fraction <= 0.99, qPrintable(QString::number(fraction)));
        // The cards came in as the index was read: Time Machine alone first.
        QCOMPARE(orders.front(), QStringList{QStringLiteral("TimeMachineLocal")});
        // Time Machine and Trash tie at 300,000 bytes and fall back to the listing order; the logs
        // follow with 70.
        QCOMPARE(keysOf(model->buckets()),
                 (QStringList{QStringLiteral("TimeMachineLocal"), QStringLiteral("Trash"),
                              QStringLiteral("SystemLogs")}));
        const QVariantMap logs = model->buckets().at(2).toMap();
        QCOMPARE(logs.value(QStringLiteral("itemsText")).toString(), QStringLiteral("10 items"));
        // A Mac's snapshots read as the Mac's: nothing on Linux thins them.
        const QVariantMap snapshots = model->buckets().at(0).toMap();
        QCOMPARE(snapshots.value(QStringLiteral("name")).toString(), QStringLiteral("Local snapshots from a Mac"));
        QCOMPARE(snapshots.value(QStringLiteral("blurb")).toString(),
                 QStringLiteral("Local snapshots a Mac's Time Machine kept on this disk. Only that Mac thins them; "
                                "Linux leaves them as they are."));
        // Taken from the rollup, not counted from the 6010 rows.
        QCOMPARE(model->figures().value(QStringLiteral("itemsText")).toString(), QStringLiteral("400,000"));
        QCOMPARE(counting.count("buckets"), 1);

        // Equal totals keep the listing order whatever order the read gives.
        const BucketRows equal{{SystemDataBucket::trash, 5, 1},
                               {SystemDataBucket::systemCaches, 9, 1},
                               {SystemDataBucket::timeMachineLocal, 5, 1}};
        // Trash enters first and leaves last: 9 bytes go ahead of 5, and the two with 5 take their
        // listing order.
        const auto sorted = CategoryDrillDownModel::sortedBuckets(equal);
        QCOMPARE(sorted[0].bucket, SystemDataBucket::systemCaches);
        QCOMPARE(sorted[1].bucket, SystemDataBucket::timeMachineLocal);
        QCOMPARE(sorted[2].bucket, SystemDataBucket::trash);
    }

    void bucketsAreReadOnceAndKeepStreamingWhileClosed() {
        DrillDownWorld world;
        world.write("/Volumes/com.apple.TimeMachine/s", 3000, 100, Category::systemData);
        world.write("/home/u/.Trash", 3000, 100, Category::systemData);
        world.state->setCategoryRollup({{Category::systemData, 600000, 6000}});
        CountingReads counting;
        auto reads = counting.reads();
        // Trash's read waits until the test lets it go.
        auto gate = std::make_shared<QSemaphore>(0);
        // Kept aside so that the wrapper can pass on to the real read.
        auto inner = reads.topPaths;
        reads.topPaths = [inner, gate](IndexStore& store, const std::string& scan,
                                       const TopPathsFilter& filter, std::int64_t limit,
                                       const StreamOptions<PathRows>& options) {
            // Tests the pointer first, since a filter without a bucket has none to compare. The
            // wait blocks a pool thread, so the sheet stays usable meanwhile.
            if (filter.bucket() && *filter.bucket() == SystemDataBucket::trash) gate->acquire();
            inner(store, scan, filter, limit, options);
        };
        auto model = world.sheet(Category::systemData, reads);
        model->start();
        // The bucket totals are in before any card is opened, so from here on the open cards' own
        // reads are what is watched.
        QVERIFY(QTest::qWaitFor([&] { return !model->fetching(); }, 30000));

        // A first opening: three skeleton rows and "Reading" until its list comes.
        model->toggle(QStringLiteral("TimeMachineLocal"));
        // bucket() hands back a map as it stands at this moment; it does not follow the read, so
        // it is fetched again after each wait.
        QVariantMap a = model->bucket(QStringLiteral("TimeMachineLocal"));
        QVERIFY(a.value(QStringLiteral("expanded")).toBool());
        QVERIFY(a.value(QStringLiteral("showsSkeleton")).toBool());
        QVERIFY(a.value(QStringLiteral("reading")).toBool());
        QVERIFY(QTest::qWaitFor([&] { return settled(model->bucket(QStringLiteral("TimeMachineLocal"))); },
                                30000));
        a = model->bucket(QStringLiteral("TimeMachineLocal"));
        // The card lists 50 of the bucket's 3000 files.
        QCOMPARE(a.value(QStringLiteral("rows")).toList().size(), qsizetype(50));
        QVERIFY(!a.value(QStringLiteral("reading")).toBool());

        // B opens (A closes), then A again: B's read goes on while closed, A is not read twice.
        model->toggle(QStringLiteral("Trash"));
        QVERIFY(
            !model->bucket(QStringLiteral("TimeMachineLocal")).value(QStringLiteral("expanded")).toBool());
        // Certain to be still reading, since the gate has no permit yet.
        QVERIFY(model->bucket(QStringLiteral("Trash")).value(QStringLiteral("reading")).toBool());
        model->toggle(QStringLiteral("TimeMachineLocal"));
        QCOMPARE(model->expandedBucket(), std::optional(SystemDataBucket::timeMachineLocal));
        QCOMPARE(
            model->bucket(QStringLiteral("TimeMachineLocal")).value(QStringLiteral("rows")).toList().size(),
            qsizetype(50));
        // Let go while the card is closed, so the list that arrives shows that closing did not
        // stop the read.
        gate->release();
        QVERIFY(QTest::qWaitFor([&] { return settled(model->bucket(QStringLiteral("Trash"))); }, 30000));
        // Closed, it shows no "Reading"; reopened, its whole list.
        QVERIFY(!model->bucket(QStringLiteral("Trash")).value(QStringLiteral("reading")).toBool());
        model->toggle(QStringLiteral("Trash"));
        const QVariantMap b = model->bucket(QStringLiteral("Trash"));
        QCOMPARE(b.value(QStringLiteral("rows")).toList().size(), qsizetype(50));
        QCOMPARE(counting.count("TimeMachineLocal"), 1);
        QCOMPARE(counting.count("Trash"), 1);
        // Closing the open card and opening it again reads nothing more.
        model->toggle(QStringLiteral("Trash"));
        QCOMPARE(model->expandedBucket(), std::nullopt);
        model->toggle(QStringLiteral("Trash"));
        QCOMPARE(counting.count("Trash"), 1);
        // Two cards have been opened, several times over, and there are two streams: a stream
        // belongs to a bucket, not to an opening.
        QCOMPARE(model->bucketStreamCount(), 2);

        // A bucket without a file.
        model->toggle(QStringLiteral("VMSwap"));
        // Nothing was written for this bucket, so its read ends without a row and must still
        // settle.
        QVERIFY(QTest::qWaitFor([&] { return settled(model->bucket(QStringLiteral("VMSwap"))); }, 30000));
        QCOMPARE(model->bucket(QStringLiteral("VMSwap")).value(QStringLiteral("emptyText")).toString(),
                 QStringLiteral("No files in this bucket."));
        QVERIFY(model->bucket(QStringLiteral("VMSwap")).value(QStringLiteral("rows")).toList().isEmpty());
    }

    void closingStopsEveryReadAndReopeningReadsAfresh() {
        DrillDownWorld world;
        world.write("/Volumes/com.apple.TimeMachine/s", 4000, 100, Category::systemData);
        world.write("/home/u/.Trash", 4000, 100, Category::systemData);
        world.state->setCategoryRollup({{Category::systemData, 800000, 8000}});
        // The three reads wait at once: a pool of one thread per core would hold
        // only two of them on a two-core machine, and the third would never start.
        world.pool.setMaxThreadCount(std::max(3, world.pool.maxThreadCount()));
        CountingReads counting;
        auto reads = counting.reads();
        // Each read stops at its first report until the sheet has gone, and
        // notes how many rows it had read then and when it ended.
        struct Counter {
            // -1 means no report yet, which 0 rows could not express. Atomic, because the reading
            // threads write both values and the test thread reads them.
            std::atomic<std::int64_t> atReport{-1};
            std::atomic<std::int64_t> atEnd{-1};
        };
        auto counters = std::make_shared<std::array<Counter, 3>>();
        // Hands each read its own slot in the order they begin. There are three slots, so this
        // test must start no more than three reads.
        auto next = std::make_shared<std::atomic<int>>(0);
        auto held = std::make_shared<QSemaphore>(0);
        auto gate = std::make_shared<QSemaphore>(0);
        // Takes its options as auto, so the one wrapper serves both the path reads and the bucket
        // totals.
        auto hold = [counters, next, held, gate](auto options) {
            auto* counter = &(*counters)[static_cast<std::size_t>(next->fetch_add(1))];
            auto report = options.onUpdate;
            options.onUpdate = [counter, report, held, gate](const auto& progress) {
                if (progress.done) {
                    // A stopped read has to send a last report marked done as well; otherwise
                    // atEnd would stay -1 and the check below would fail.
                    counter->atEnd = progress.read;
                } else if (counter->atReport < 0) {
                    // Stored before the release, so once the test has seen three permits, the
                    // three counts are in place.
                    counter->atReport = progress.read;
                    held->release();
                    gate->acquire();
                }
                // Passed on even after the sheet is gone, so the sheet's own callback must cope
                // with that.
                report(progress);
            };
            return options;
        };
        auto paths = reads.topPaths;
        reads.topPaths = [paths, hold](IndexStore& store, const std::string& scan,
                                       const TopPathsFilter& filter, std::int64_t limit,
                                       const StreamOptions<PathRows>& options) {
            paths(store, scan, filter, limit, hold(options));
        };
        auto buckets = reads.buckets;
        reads.buckets = [buckets, hold](IndexStore& store, const std::string& scan,
                                        const StreamOptions<BucketRows>& options) {
            buckets(store, scan, hold(options));
        };
        auto model = world.sheet(Category::systemData, reads);
        // Opens Trash as part of start(). Together with the totals and the card toggled below,
        // that makes the three reads.
        model->setStartExpanded(QStringLiteral("Trash"));
        model->start();
        model->toggle(QStringLiteral("TimeMachineLocal"));
        // Three permits mean that the three reads are parked inside their first report.
        QVERIFY(QTest::qWaitFor([&] { return held->available() == 3; }, 30000));
        QSignalSpy changes(model.get(), &CategoryDrillDownModel::changed);
        // Destroyed while its reads are blocked. The destructor must ask them to stop without
        // waiting for them, since the gate opens only on the next line and a wait here would never
        // end.
        model.reset();
        gate->release(3);
        // The counters are final only when the pool is idle.
        world.pool.waitForDone();
        for (const auto& counter : *counters) {
            QVERIFY(counter.atReport >= 0);
            QVERIFY(counter.atEnd >= counter.atReport);
            // The reads may finish the batch of 1024 rows they are in: one that reported at 1024
            // has to end by 2048.
            QVERIFY2(counter.atEnd - counter.atReport <= 1024, qPrintable(QString::number(counter.atEnd)));
            // Stopped: not every System Data row was read.
            QVERIFY(counter.atEnd < 8000);
        }
        // Runs calls the reads may have queued for the sheet; none of them may raise a change
        // after it has gone.
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 0);

        // A new sheet reads afresh.
        auto again = world.sheet(Category::systemData, counting.reads());
        again->start();
        QVERIFY(QTest::qWaitFor([&] { return !again->fetching(); }, 30000));
        // Both sheets count into the same map: one read of the totals each.
        QCOMPARE(counting.count("buckets"), 2);
        QCOMPARE(keysOf(again->buckets()),
                 (QStringList{QStringLiteral("TimeMachineLocal"), QStringLiteral("Trash")}));
    }

    void developerCachesListTheirHundredLargestPaths() {
        DrillDownWorld world;
        // 150 files of ten sizes; one folder row among them.
        world.write("/home/u/.cache", 150, 0, Category::devCache, [](int i) { return 1000 * (1 + i % 10); });
        // Same size as the largest files, with a path that sorts after theirs ("zz" after "f"), so
        // its place shows how ties are broken.
        ScanRecord folder;
        folder.scanId = scanId;
        folder.path = "/home/u/.cache/zz-folder";
        folder.allocSize = 10000;
        folder.isDirectory = true;
        folder.fileResourceIdentifier = {9, 9, 9};
        folder.category = "DevCache";
        ScanRecordStore::write(*world.store, {folder});
        world.state->setCategoryRollup({{Category::devCache, 825000, 151}});
        auto model = world.sheet(Category::devCache, CountingReads{}.reads());
        QCOMPARE(model->content(), QStringLiteral("paths"));
        model->start();
        QVERIFY(QTest::qWaitFor([&] { return !model->fetching(); }, 30000));
        const QVariantList rows = model->topPaths();
        // The cut falls inside a size: sixteen rows of 10,000, fifteen each from 9000 down to
        // 5000, which makes 91, then nine of the fifteen with 4000.
        QCOMPARE(rows.size(), qsizetype(100));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QVariantMap row = rows.at(i).toMap();
            // The flag marks the end of the list as shown, so it sits on row 99 and not on the
            // last of the 151 rows written.
            QCOMPARE(row.value(QStringLiteral("last")).toBool(), i == rows.size() - 1);
            if (i == 0) continue;
            const QVariantMap before = rows.at(i - 1).toMap();
            const double size = row.value(QStringLiteral("allocSize")).toDouble();
            const double previous = before.value(QStringLiteral("allocSize")).toDouble();
            // Larger first and, within one size, by path as text, so f109 comes before f19.
            QVERIFY(previous >= size);
            if (previous == size)
                QVERIFY(before.value(QStringLiteral("path")).toString() <
                        row.value(QStringLiteral("path")).toString());
        }
        // The ten 10,000-byte rows lead, the folder among them (in path order, it comes last of them).
        const QVariantMap folderRow = rows.at(15).toMap();
        // Files with i % 10 equal to 9 fill indexes 0 to 14, which leaves 15 for the folder.
        QCOMPARE(folderRow.value(QStringLiteral("path")).toString(),
                 QStringLiteral("/home/u/.cache/zz-folder"));
        QCOMPARE(folderRow.value(QStringLiteral("symbol")).toString(), QStringLiteral("folder.fill"));
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("symbol")).toString(), QStringLiteral("doc"));
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("sizeText")).toString().toStdString(),
                 formatBytes(10000));
    }

    void sharesCountsAndEmptyTexts() {
        DrillDownWorld world;
        constexpr std::int64_t GB = 1'000'000'000;
        // Developer Caches holds files but no bytes: its share is a true 0.0%, unlike the "-"
        // below, where there is no total to divide by.
        world.state->setCategoryRollup({{Category::media, 5 * GB, 3}, {Category::devCache, 0, 1234567}});
        auto model = world.sheet(Category::devCache, CountingReads{}.reads());
        QCOMPARE(model->figures().value(QStringLiteral("shareText")).toString(), QStringLiteral("0.0%"));
        QCOMPARE(model->figures().value(QStringLiteral("itemsText")).toString(), QStringLiteral("1,234,567"));
        // 1 byte of 3 makes 33.3%, a share with a decimal point in it, which the locale check
        // needs.
        const CategoryRollupRow third{Category::apps, 1, 1};
        const std::vector<CategoryRollupRow> thirds{third, {Category::media, 2, 1}};
        // With a null argument setlocale() only asks. Its pointer may be overwritten by the next
        // call, so the name is copied into a string at once.
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        const std::string restore = previous ? previous : "C";
        // German writes 33,3, so a share formatted by the C locale would show a comma here.
        QVERIFY2(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr,
                 "the German locale de_DE.UTF-8 is not installed (locales-all)");
        QCOMPARE(CategoryDrillDownModel::shareText(third, thirds), std::string("33.3%"));
        QCOMPARE(
            CategoryDrillDownModel::shareText({Category::devCache, 0, 1}, {{Category::media, 5 * GB, 1}}),
            std::string("0.0%"));
        // The locale belongs to the whole process, so it is put back for the tests that run after
        // this one.
        std::setlocale(LC_NUMERIC, restore.c_str());
        // Every total 0: "-".
        world.state->setCategoryRollup({{Category::media, 0, 3}, {Category::devCache, 0, 1}});
        // The same sheet gives new figures: they follow the state's rollup and are not fixed when
        // the sheet is made. With a total of 0 there is no division.
        QCOMPARE(model->figures().value(QStringLiteral("shareText")).toString(), QStringLiteral("-"));
        // No rollup row: no tiles.
        world.state->setCategoryRollup({{Category::media, 10, 3}});
        QVERIFY(!model->figures().value(QStringLiteral("hasRollup")).toBool());

        // No current scan: the empty card, nothing read.
        world.state->setCurrentScanId(std::nullopt);
        // A new counter, so its map is empty until a read is made through it.
        CountingReads counting;
        for (const auto category : Categories::allCases) {
            auto empty = world.sheet(category, counting.reads());
            empty->start();
            QCOMPARE(empty->content(), QStringLiteral("empty"));
            QVERIFY(!empty->fetching());
            QCOMPARE(empty->emptyText(), QStringLiteral("Nothing here in this scan."));
        }
        // counting.count() would check one name; an empty map rules out reads under any name.
        QVERIFY(counting.counts->empty());
        // Apps without rollups, with a scan: the empty card too.
        world.state->setCurrentScanId(scanId);
        // This sheet draws on the state's app rollups, none of which are set, so a current scan
        // alone gives it nothing to show.
        auto apps = world.sheet(Category::apps, counting.reads());
        apps->start();
        QCOMPARE(apps->content(), QStringLiteral("empty"));
        QVERIFY(!apps->fetching());
    }

    void appRowsOpenTheAppSheetOverTheCategorySheet() {
        DrillDownWorld world;
        // The list needs no stream: these two rollups are all that the sheet shows.
        world.state->setAppRollups({AppRollup{1, scanId, "org.a", "Alpha", 3000, "{}"},
                                    AppRollup{2, scanId, "org.b", "Beta", 2000, "{}"}});
        auto model = world.sheet(Category::apps, CountingReads{}.reads());
        model->start();
        QCOMPARE(model->content(), QStringLiteral("apps"));
        const QVariantList apps = model->apps();
        QCOMPARE(keysOf(apps), (QStringList{QStringLiteral("org.a"), QStringLiteral("org.b")}));
        QVERIFY(!apps.at(0).toMap().value(QStringLiteral("last")).toBool());
        QVERIFY(apps.at(1).toMap().value(QStringLiteral("last")).toBool());
        // openApp() takes a position in the list, so 1 is Beta.
        model->openApp(1);
        QCOMPARE(model->selectedApp().value(QStringLiteral("bundleId")).toString(), QStringLiteral("org.b"));
        // Position 7 does not exist in a list of two; the call is ignored and the open app stays.
        model->openApp(7);
        QCOMPARE(model->selectedApp().value(QStringLiteral("bundleId")).toString(), QStringLiteral("org.b"));
        model->closeApp();
        QVERIFY(model->selectedApp().isEmpty());
    }

    // A read that fails keeps what it delivered; with nothing delivered the
    // sheet says the scan could not be read instead of showing it as empty.
    void failedReadsShowTheFailureNotAnEmptyResult() {
        struct Case {
            const char* name;
            int rowsBeforeFailing;  // -1: fails at once
        };
        for (const Case each : {Case{"fails at once", -1}, Case{"fails after 10 rows", 10}}) {
            DrillDownWorld world;
            CategoryDrillDownModel::Reads reads;
            // Captures the case by value, so the read keeps its own copy when it runs on another
            // thread.
            reads.topPaths = [each](IndexStore&, const std::string&, const TopPathsFilter&, std::int64_t,
                                    const StreamOptions<PathRows>& options) {
                if (each.rowsBeforeFailing >= 0) {
                    PathRows rows;
                    for (int i = 0; i < each.rowsBeforeFailing; ++i)
                        rows.push_back({"/m/f" + std::to_string(i), 100 - i, false});
                    // Sent with done set to false, then the read throws, so these rows are all the
                    // sheet ever gets.
                    options.onUpdate({rows, each.rowsBeforeFailing, options.expected, false});
                }
                // Thrown on a pool thread. The sheet has to turn it into an ended read, or the
                // waits below would run out.
                throw IndexStoreError::readFailed(std::make_exception_ptr(std::runtime_error("unreadable")));
            };
            // The totals fail at once in both cases, so the system sheet shows the failure text
            // even when its Trash card keeps 10 rows.
            reads.buckets = [](IndexStore&, const std::string&, const StreamOptions<BucketRows>&) {
                throw IndexStoreError::readFailed(std::make_exception_ptr(std::runtime_error("unreadable")));
            };
            auto media = world.sheet(Category::media, reads);
            media->start();
            QVERIFY2(QTest::qWaitFor([&] { return !media->fetching(); }, 30000), each.name);
            // Turns the marker -1 into 0 rows, so the expected count is 0 or 10.
            const auto kept = static_cast<qsizetype>(std::max(0, each.rowsBeforeFailing));
            QCOMPARE(media->topPaths().size(), kept);
            if (kept == 0)
                QCOMPARE(media->emptyText(),
                         QStringLiteral("Could not read the scan. Try again after the next scan."));

            auto system = world.sheet(Category::systemData, reads);
            system->start();
            // Opened right after start(), so the totals and the card fail separately and each must
            // report for itself.
            system->toggle(QStringLiteral("Trash"));
            QVERIFY2(QTest::qWaitFor([&] { return !system->fetching(); }, 30000), each.name);
            QCOMPARE(system->emptyText(),
                     QStringLiteral("Could not read the scan. Try again after the next scan."));
            QVERIFY(QTest::qWaitFor([&] { return settled(system->bucket(QStringLiteral("Trash"))); }, 30000));
            const QVariantMap trash = system->bucket(QStringLiteral("Trash"));
            QCOMPARE(trash.value(QStringLiteral("rows")).toList().size(), kept);
            // Rows that did arrive leave no room for an empty text, so it is blank with 10 rows
            // and gives the failure with none.
            QCOMPARE(trash.value(QStringLiteral("emptyText")).toString(),
                     kept == 0 ? QStringLiteral("Could not read the scan. Try again after the next scan.")
                               : QString());

            AppDrillDownModel app;
            // The app sheet's read takes a bundle id, so it is wrapped into a filter to reuse the
            // same failing read.
            app.setRead([reads](IndexStore& store, const std::string& scan, const std::string& bundleId,
                                std::int64_t limit, const StreamOptions<PathRows>& options) {
                reads.topPaths(store, scan, TopPathsFilter::bundle(bundleId), limit, options);
            });
            app.setAppState(world.state.get());
            app.setBundleId(QStringLiteral("org.a"));
            app.start();
            QVERIFY(QTest::qWaitFor([&] { return !app.fetching(); }, 30000));
            QCOMPARE(app.rows().size(), kept);
            QCOMPARE(app.emptyText(),
                     kept == 0 ? QStringLiteral("Could not read the scan. Try again after the next scan.")
                               : QString());
        }
    }

    void theAppSheetStreamsTheLargestFilesOfItsBundle() {
        DrillDownWorld world;
        std::vector<ScanRecord> records;
        for (int i = 0; i < 250; ++i) {
            ScanRecord r;
            r.scanId = scanId;
            r.path = "/opt/app/f" + std::to_string(i);
            // Sizes grow with the number, so the largest file is f249 and the listing runs
            // backwards through the names.
            r.allocSize = 1000 + i;
            r.isRegularFile = true;
            r.fileResourceIdentifier = {1, 2, static_cast<std::uint8_t>(i % 250)};
            r.category = "Apps";
            // Numbers divisible by 5 belong to another app: 50 of the 250, which leaves exactly
            // 200. f249 is not among them, so it must lead, and f245 must not show up.
            r.bundleId =
                i % 5 == 0 ? std::optional<std::string>("org.other") : std::optional<std::string>("org.a");
            records.push_back(std::move(r));
        }
        ScanRecordStore::write(*world.store, records);
        AppDrillDownModel app;
        app.setAppState(world.state.get());
        app.setBundleId(QStringLiteral("org.a"));
        app.start();
        QVERIFY(QTest::qWaitFor([&] { return !app.fetching(); }, 30000));
        const QVariantList rows = app.rows();
        QCOMPARE(rows.size(), qsizetype(200));
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("path")).toString(),
                 QStringLiteral("/opt/app/f249"));
        QVERIFY(app.emptyText().isEmpty());
        // The subtitle counts the rows that arrived; the bundle without any below gives "0 paths".
        QCOMPARE(app.subtitle(), QStringLiteral("200 largest, by size"));
        // Another bundle with nothing of its own: the empty text.
        AppDrillDownModel none;
        none.setAppState(world.state.get());
        none.setBundleId(QStringLiteral("org.none"));
        none.start();
        QVERIFY(QTest::qWaitFor([&] { return !none.fetching(); }, 30000));
        // This read succeeded and found nothing, so its text differs from the one for a failed
        // read.
        QCOMPARE(none.emptyText(), QStringLiteral("No file rows found"));
        QCOMPARE(none.subtitle(), QStringLiteral("0 paths"));
    }

    // blurbOf() takes the word table as an argument, so the macOS texts can be checked on another
    // system. The rows with system() expect the Linux wording and hold where that table is the
    // Linux one. The text follows the table for apps, system data and developer caches.
    void blurbsNameThisSystem() {
        const struct {
            Category category;
            const PlatformWords& words;
            std::string blurb;
        } cases[] = {
            // Linux has Flatpak apps with their data folders, no snapshots it counts and no device backups.
            {Category::apps, PlatformWords::system(),
             "Installed Flatpak apps plus their per-app data in ~/.var/app."},
            {Category::systemData, PlatformWords::system(),
             "The catch-all for system caches, logs and temp files. Snapshots of Btrfs or LVM are not "
             "counted. "
             "Click a sub-bucket below to see what's inside."},
            {Category::apps, PlatformWords::macOS(),
             "Installed app binaries plus all their per-app data (Containers, Application Support, Caches, "
             "Logs): "
             "what macOS Settings > Storage rolls under \"Applications\"."},
            {Category::systemData, PlatformWords::macOS(),
             "macOS's catch-all for system caches, logs, temp files, local Time Machine snapshots, iOS "
             "device "
             "backups, and VM swap. Click a sub-bucket below to see what's inside."},
            {Category::documents, PlatformWords::system(),
             "PDFs, office docs, text/markdown, ebooks by extension."},
            // Xcode has no Linux build.
            {Category::devCache, PlatformWords::system(),
             "Caches owned by developer tools (Docker, Node, Homebrew, Cargo, Go, Gradle, Maven, JetBrains, "
             "VS Code). Most are safe to clear and will be rebuilt on demand."},
            {Category::devCache, PlatformWords::macOS(),
             "Caches owned by developer tools (Docker, Xcode, Node, Homebrew, Cargo, Go, Gradle, Maven, "
             "JetBrains, VS Code). Most are safe to clear and will be rebuilt on demand."},
        };
        for (const auto& c : cases) {
            // Compares whole texts, so changing a blurb's wording means changing its row here as
            // well.
            QCOMPARE(CategoryDrillDownModel::blurbOf(c.category, c.words), c.blurb);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("CategoryDrillDown", velmora::test::CategoryDrillDownTests)

#include "CategoryDrillDownTests.moc"
