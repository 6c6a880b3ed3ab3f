// The Overview's result cards worked out without a window: the usage bar's
// fill and accessible percentage, the hero's two looks on either side of
// 1 GB with its used / free figures by the df rule, the distribution's rows,
// shares (also under a German numeric locale) and segments, and the two bar
// cards' top seven apps and detector totals by safety tier.
#include <clocale>
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/Overview/BarCardsContent.hpp"
#include "Features/Overview/DiskUsageRules.hpp"
#include "Features/Overview/DistributionContent.hpp"
#include "Features/Overview/OverviewHeroContent.hpp"
#include "Gigabytes.hpp"

namespace velmora::test {

namespace {

// The start-up volume; without `freeBlocks`, a disk without a reserve.
VolumeCapacity overviewCardsVolume(std::int64_t total, std::int64_t available,
                                   std::optional<std::int64_t> freeBlocks = {}) {
    VolumeCapacity capacity;
    capacity.name = "Computer";
    capacity.totalBytes = total;
    capacity.availableBytes = available;
    // Free falls back to available, so free minus available, the reserve, is 0 and used is simply
    // total minus available: 500 GB with 120 GB available reads as 380 GB used.
    capacity.freeBytes = freeBlocks.value_or(available);
    return capacity;
}

// Fixes the volume at 500 GB with 120 GB available and the location count at 3, so a test varies
// only the reclaimable figures. The count stays 3 even when `safe` is 0, and `readingCaches` keeps
// its default.
OverviewHeroContent hero(std::int64_t safe, std::int64_t unused = 0) {
    OverviewHeroContent::Inputs inputs;
    inputs.volume = overviewCardsVolume(500 * GB, 120 * GB);
    inputs.volumeName = "Computer";
    inputs.safeToReclaimBytes = safe;
    inputs.autoTierLocations = 3;
    inputs.unusedReclaimableBytes = unused;
    return OverviewHeroContent::make(inputs);
}

// Leaves the breakdown unset; a test that looks at segments fills in `breakdownJSON` itself. The
// id comes back as both the bar's id and its seed.
AppRollup app(const std::string& id, std::int64_t bytes) {
    AppRollup rollup;
    rollup.bundleId = id;
    rollup.displayName = "App " + id;
    rollup.totalAllocSize = bytes;
    return rollup;
}

DevCacheRecord cache(const std::string& detector, const std::string& safety, std::int64_t bytes) {
    DevCacheRecord record;
    record.detectorName = detector;
    record.safety = safety;
    record.sizeBytes = bytes;
    // The path is built from detector, tier and size, so two records of one detector and tier need
    // different sizes to stay distinct, as the two npm "auto" rows of 2 GB and 1 GB do.
    record.path = "/home/u/." + detector + "-" + safety + std::to_string(bytes);
    return record;
}

// Sets a numeric locale for the life of the guard.
class NumericLocale {
public:
    // A null name only queries the locale. The answer is copied into a string at once, because the
    // next setlocale call may overwrite the buffer it points to.
    explicit NumericLocale(const char* name) : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        set_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // Runs on an early return from a failed check too, so a changed locale does not reach later
    // tests. If the constructor's call failed, the locale never changed and this sets what is
    // already there. The setting is process-wide, not per thread.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    // False when the system lacks the named locale. A test has to check this first, or it would go
    // on under the old locale and prove nothing.
    bool set() const { return set_; }

private:
    std::string previous_;
    bool set_ = false;
};

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in `_data` feeds its rows
// to the slot of the same name. The other tests pass small hand-made inputs to the content
// builders and compare the finished texts, fractions and segments, so neither a window nor a scan
// is involved.
class OverviewCardsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected fills are for a bar 400 points wide, the width the test slot passes: 0.5 gives
    // 200. Column names and types must match the QFETCH lines there.
    void usageBarFillAndPercentage_data() {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("fill");
        QTest::addColumn<qint64>("percent");
        QTest::newRow("empty") << 0.0 << 6.0 << qint64(0);
        // 0.001 of 400 is 0.4 points, which the minimum raises to 6; the percentage has no such
        // minimum and stays 0.
        QTest::newRow("a sliver keeps 6 points") << 0.001 << 6.0 << qint64(0);
        QTest::newRow("half") << 0.5 << 200.0 << qint64(50);
        QTest::newRow("full") << 1.0 << 400.0 << qint64(100);
        QTest::newRow("almost full reads 100") << 0.996 << 398.4 << qint64(100);
        QTest::newRow("0.4 % reads 0") << 0.004 << 6.0 << qint64(0);
        // 0.125 is exact in binary, so 12.5 is a true tie: rounding half to even would give 12,
        // not 13.
        QTest::newRow("a half rounds away from zero") << 0.125 << 50.0 << qint64(13);
        QTest::newRow("below 0 counts as 0") << -0.5 << 6.0 << qint64(0);
        QTest::newRow("above 1 counts as 1") << 1.7 << 400.0 << qint64(100);
        // Every ordered comparison with NaN is false, so a plain clamp to 0..1 would let it
        // through; it has to end up as 0.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 6.0 << qint64(0);
    }
    void usageBarFillAndPercentage() {
        QFETCH(double, fraction);
        QFETCH(double, fill);
        QFETCH(qint64, percent);
        QCOMPARE(DiskUsageRules::fillWidth(fraction, 400), fill);
        QCOMPARE(DiskUsageRules::percent(fraction), percent);
        // Independent of the row; it shows that the spoken name rounds as `percent` does, 12.5 to
        // 13.
        QCOMPARE(DiskUsageRules().accessibleName(0.125), QStringLiteral("Disk 13 percent used"));
    }

    void heroOnEitherSideOfTheThreshold() {
        // The threshold is inclusive: exactly 1 GB already earns the banner, and the short text is
        // then empty so the figure is not shown twice.
        const OverviewHeroContent at = hero(GB);
        QVERIFY(at.banner);
        QCOMPARE(at.safeBytes, GB);
        QCOMPARE(at.safeShortText, std::string());
        QCOMPARE(at.safeInfo,
                 std::string("3 auto-tier cache locations. Their owning tools rebuild them on demand."));

        const OverviewHeroContent below = hero(GB - 1);
        QVERIFY(!below.banner);
        // One byte under the threshold still rounds to "1 GB" in the text. The banner is therefore
        // decided on the bytes, not on the formatted figure.
        QCOMPARE(below.safeShortText, std::string("1 GB safe to reclaim"));
        QCOMPARE(below.safeShortHelp, std::string("Under 1 GB: not worth a reclaim yet"));

        // With nothing to reclaim both forms are absent, the banner and the short line.
        const OverviewHeroContent none = hero(0);
        QVERIFY(!none.banner);
        QCOMPARE(none.safeShortText, std::string());

        QCOMPARE(hero(0, 0).unusedText, std::string());
        // The unused figure has no threshold: a single byte is enough for the line, and only 0
        // hides it.
        QCOMPARE(hero(0, 1).unusedText, std::string("+1 B unused to review"));
    }

    // "Nothing urgent" is a finding: while no cache has been read yet the
    // column says it is reading instead.
    void heroWhileTheCachesAreRead_data() {
        QTest::addColumn<bool>("readingCaches");
        QTest::addColumn<qint64>("safe");
        QTest::addColumn<bool>("reading");
        QTest::addColumn<bool>("banner");
        QTest::newRow("nothing read yet") << true << qint64(0) << true << false;
        QTest::newRow("read, nothing safe") << false << qint64(0) << false << false;
        QTest::newRow("read, under the threshold") << false << qint64(GB - 1) << false << false;
        // A figure that reaches the threshold wins over the reading state, so the banner does not
        // give way to a "reading" notice while more caches come in.
        QTest::newRow("a figure over the threshold stays") << true << qint64(GB) << false << true;
    }
    void heroWhileTheCachesAreRead() {
        QFETCH(bool, readingCaches);
        QFETCH(qint64, safe);
        QFETCH(bool, reading);
        QFETCH(bool, banner);
        // No volume is set here: the reclaim column's state depends on the caches alone.
        OverviewHeroContent::Inputs inputs;
        inputs.safeToReclaimBytes = safe;
        inputs.readingCaches = readingCaches;
        const OverviewHeroContent content = OverviewHeroContent::make(inputs);
        QCOMPARE(content.reading, reading);
        QCOMPARE(content.banner, banner);
        // Checked only for the reading rows, since the row just under the threshold does have a
        // short text.
        if (reading) QCOMPARE(content.safeShortText, std::string());
    }

    void heroDiskFigures() {
        // 500 GB less 120 GB gives the 380 GB used; with no reserve the capacity text ends after
        // the total.
        const OverviewHeroContent plain = hero(0);
        QVERIFY(plain.hasVolume);
        QCOMPARE(plain.usedText, std::string("380 GB"));
        QCOMPARE(plain.freeText, std::string("120 GB"));
        QCOMPARE(plain.capacityText, std::string("of 500 GB"));
        QCOMPARE(plain.driveSymbol, std::string("internaldrive"));

        // Blocks reserved for root are not used: df's rule, as the volume
        // card. The bar is df's Use%, 355 of the 475 GB a user can have
        // rounded up, and the capacity says what is reserved.
        OverviewHeroContent::Inputs reserved;
        // Used is total minus free blocks, 500 - 145 = 355, and the reserve is free minus
        // available, 145 - 120 = 25.
        reserved.volume = overviewCardsVolume(500 * GB, 120 * GB, 145 * GB);
        const OverviewHeroContent df = OverviewHeroContent::make(reserved);
        QCOMPARE(df.usedText, std::string("355 GB"));
        QCOMPARE(df.freeText, std::string("120 GB"));
        QCOMPARE(df.capacityText, std::string("of 500 GB, 25 GB reserved for the administrator"));
        // 355 / 475 is about 0.747, raised to the next whole percent. Dividing by the full 500 GB
        // would give 0.71 instead.
        QCOMPARE(df.usedFraction, 0.75);

        // A volume read without its free blocks shows no bar: the share is not guessed.
        OverviewHeroContent::Inputs unread;
        // Built by hand because the helper would replace missing free blocks with the available
        // bytes. The fields go in the order name, total, available, free.
        unread.volume = VolumeCapacity{"Computer", 500 * GB, 120 * GB, std::nullopt};
        const OverviewHeroContent partial = OverviewHeroContent::make(unread);
        QVERIFY(!partial.hasVolume);
        QCOMPARE(partial.noVolumeText, std::string("Volume capacity unavailable"));

        OverviewHeroContent::Inputs empty;
        // Used plus available is 0 here, so the share must be given as 0 rather than come from 0 /
        // 0.
        empty.volume = overviewCardsVolume(0, 0);
        QCOMPARE(OverviewHeroContent::make(empty).usedFraction, 0.0);

        OverviewHeroContent::Inputs drive;
        // A drive with no volume read counts as disconnected. It keeps its name, and `showsDrive`
        // alone changes both the symbol and the sentence; without it the same missing volume reads
        // "Volume capacity unavailable", as the last check shows.
        drive.showsDrive = true;
        drive.volumeName = "Data";
        const OverviewHeroContent gone = OverviewHeroContent::make(drive);
        QVERIFY(!gone.hasVolume);
        QCOMPARE(gone.noVolumeText, std::string("Drive not connected"));
        QCOMPARE(gone.driveSymbol, std::string("externaldrive"));
        QCOMPARE(gone.volumeName, std::string("Data"));
        QCOMPARE(OverviewHeroContent::make({}).noVolumeText, std::string("Volume capacity unavailable"));
    }

    void heroFreeSpaceInfoNamesTheFileManager() {
        QCOMPARE(hero(0).freeSpaceInfo,
                 std::string("Used and free match df; blocks reserved for the administrator are neither."));
        // The sentence depends on the platform's words and not on the volume: empty inputs still
        // give it.
        QCOMPARE(OverviewHeroContent::make({}, PlatformWords::macOS()).freeSpaceInfo,
                 std::string("Matches Finder. Includes space macOS can purge (caches, snapshots)."));
    }

    void distributionRowsAndShares() {
        // The sizes add up to 8 GB and the largest is 4 GB. Shares divide by the sum and bars by
        // the largest, so apps at 2 GB reads 25.0% but fills half its bar. Apps precedes other in
        // the input, which is what the tie between them relies on.
        const auto content = DistributionContent::make({{Category::documents, 0, 4},
                                                        {Category::apps, 2 * GB, 1500},
                                                        {Category::media, 4 * GB, 20},
                                                        {Category::other, 2 * GB, 3}},
                                                       false);
        QCOMPARE(content.rows.size(), std::size_t(4));
        // Largest first; equal sizes keep the rollup's order.
        QCOMPARE(content.rows[0].category, Category::media);
        QCOMPARE(content.rows[1].category, Category::apps);
        QCOMPARE(content.rows[2].category, Category::other);
        QCOMPARE(content.rows[3].category, Category::documents);
        QCOMPARE(content.rows[0].shareText, std::string("50.0%"));
        QCOMPARE(content.rows[1].shareText, std::string("25.0%"));
        QCOMPARE(content.rows[0].barFraction, 1.0);
        QCOMPARE(content.rows[1].barFraction, 0.5);
        QCOMPARE(content.rows[1].countText, std::string("1,500 items"));
        QCOMPARE(content.rows[0].bytesText, std::string("4.00 GB"));
        QCOMPARE(content.rows[0].tooltip, std::string("Media \u00B7 4.00 GB"));
        // A category without bytes keeps its row, reads 0.0 % and gets no segment.
        QCOMPARE(content.rows[3].shareText, std::string("0.0%"));
        // The bar of a row without bytes still gets 2 points of the 300, although the same
        // category is left out of the segments.
        QCOMPARE(DistributionContent::barWidth(content.rows[3].barFraction, 300), 2.0);
        QCOMPARE(content.segments.size(), std::size_t(3));
        QVERIFY(!content.showsEmpty);
        QVERIFY(!content.showsSkeleton);
        QCOMPARE(DistributionContent::make({{Category::media, GB, 1}}, false).rows[0].countText,
                 std::string("1 item"));
    }

    void distributionThirdsUnderAGermanLocale() {
        const auto content = DistributionContent::make(
            {{Category::apps, 1, 1}, {Category::media, 1, 1}, {Category::other, 1, 1}}, false);
        QCOMPARE(content.rows[0].shareText, std::string("33.3%"));
        // German writes a decimal comma, so a share formatted through the C locale would read
        // "33,3%". The guard lasts until the slot ends and covers the call below.
        const NumericLocale german("de_DE.UTF-8");
        // A missing locale fails the test instead of skipping it.
        QVERIFY2(german.set(), "the German locale de_DE.UTF-8 is not installed (locales-all)");
        // Media with 2 of 3 bytes sorts first, so row 1 is apps with 1 of 3.
        QCOMPARE(DistributionContent::make({{Category::apps, 1, 1}, {Category::media, 2, 1}}, false)
                     .rows[1]
                     .shareText,
                 std::string("33.3%"));
    }

    void distributionWithoutBytes() {
        // Total and largest become 1 when the sum is 0, so shares and bars divide 0 by 1. The
        // categories were still given, so this is not the empty state.
        const auto zero = DistributionContent::make({{Category::apps, 0, 0}, {Category::media, 0, 0}}, false);
        QCOMPARE(zero.total, std::int64_t(1));
        QCOMPARE(zero.largest, std::int64_t(1));
        QVERIFY(zero.segments.empty());
        for (const auto& row : zero.rows) QCOMPARE(row.shareText, std::string("0.0%"));

        // With no rows, the loading flag alone picks between skeleton and empty state; the two
        // never show together here.
        QVERIFY(DistributionContent::make({}, true).showsSkeleton);
        QVERIFY(!DistributionContent::make({}, true).showsEmpty);
        QVERIFY(DistributionContent::make({}, false).showsEmpty);
        // Rows while loading show the rows, not the skeleton.
        QVERIFY(!DistributionContent::make({{Category::apps, 5, 1}}, true).showsSkeleton);
    }

    void distributionSegmentWidths() {
        const auto content = DistributionContent::make(
            {{Category::apps, 3 * GB, 1}, {Category::media, GB, 1}, {Category::other, 1, 1}}, false);
        const auto widths = content.segmentWidths(404);
        QCOMPARE(widths.size(), std::size_t(3));
        // Two gaps of 2 leave 400 points; the tiny one still gets 2.
        QVERIFY(std::abs(widths[0] - 300) < 1e-6);
        QVERIFY(std::abs(widths[1] - 100) < 1e-6);
        QCOMPARE(widths[2], 2.0);
    }

    void topAppsKeepTheSevenLargest() {
        std::vector<AppRollup> apps;
        // Sizes run from 0 to 9 GB twice, so apps i and i + 10 tie. The seventh bar falls inside
        // the 6 GB pair: "6" stays and "16" is cut.
        for (int i = 0; i < 20; ++i) apps.push_back(app(std::to_string(i), (i % 10) * GB));
        const auto card = BarCardsContent::topApps(apps, false);
        QCOMPARE(card.bars.size(), std::size_t(7));
        // 9, 9, 8, 8, 7, 7, 6 GB; equal sizes keep the rollups' order.
        const std::vector<std::string> ids{"9", "19", "8", "18", "7", "17", "6"};
        for (std::size_t i = 0; i < ids.size(); ++i) QCOMPARE(card.bars[i].id, ids[i]);
        // The scale is the largest bar's bytes, so dividing a value by it gives the filled part of
        // the track.
        QCOMPARE(card.scale, 9.0 * GB);
        QCOMPARE(card.bars[0].tooltip, std::string("App 9 \u00B7 9.00 GB"));
        QCOMPARE(card.bars[0].seed, std::string("9"));

        // These are the apps of 0 to 6 GB, so the count of seven includes one with no bytes: a
        // size of 0 does not cost an app its row.
        std::vector<AppRollup> seven(apps.begin(), apps.begin() + 7);
        QCOMPARE(BarCardsContent::topApps(seven, false).bars.size(), std::size_t(7));
    }

    void topAppsHalfTheLargestFillsHalf() {
        AppRollup big = app("big", 10 * GB);
        // The parts add up to the app's whole 10 GB, so its segments should fill the track
        // exactly.
        big.breakdownJSON = R"({"binary": 6000000000, "cache": 4000000000})";
        AppRollup half = app("half", 5 * GB);
        half.breakdownJSON = R"({"binary": 5000000000})";
        // The smaller app goes in first, so bar 0 being the big one also depends on the sorting.
        const auto card = BarCardsContent::topApps({half, big}, false);
        double bigSum = 0;
        for (const auto& segment : card.bars[0].segments) bigSum += segment.value;
        double halfSum = 0;
        for (const auto& segment : card.bars[1].segments) halfSum += segment.value;
        QCOMPARE(bigSum / card.scale, 1.0);
        QCOMPARE(halfSum / card.scale, 0.5);
    }

    void devCacheTotalsByTier() {
        // npm adds up to 2 + 1 + 1 + 1 = 5 GB over four rows, which puts it behind docker's single
        // 8 GB row: detectors are ranked by their sum over all tiers.
        const auto card = BarCardsContent::devCaches(
            {cache("npm", "auto", 2 * GB), cache("npm", "auto", GB), cache("npm", "destructive", GB),
             cache("npm", "weird", GB), cache("docker", "destructive", 8 * GB), cache("empty", "auto", 0)},
            false);
        QCOMPARE(card.bars.size(), std::size_t(3));
        QCOMPARE(card.bars[0].id, std::string("docker"));
        QCOMPARE(card.scale, 8.0 * GB);
        // Only destructive bytes: one danger segment at 0.85.
        QCOMPARE(card.bars[0].segments.size(), std::size_t(1));
        QCOMPARE(card.bars[0].segments[0].color, Theme::color("danger"));
        QCOMPARE(card.bars[0].segments[0].opacity, 0.85);
        // One detector's rows add up per tier, in the order auto, confirm, destructive;
        // "weird" counts as confirm.
        const auto& npm = card.bars[1];
        QCOMPARE(npm.valueText, std::string("5.00 GB"));
        QCOMPARE(npm.segments.size(), std::size_t(3));
        QCOMPARE(npm.segments[0].id, std::string("auto"));
        // The two "auto" rows, 2 GB and 1 GB, merge into one segment instead of giving one each.
        QCOMPARE(npm.segments[0].value, 3.0 * GB);
        QCOMPARE(npm.segments[1].id, std::string("confirm"));
        QCOMPARE(npm.segments[1].color, Theme::color("warn"));
        QCOMPARE(npm.segments[2].id, std::string("destructive"));
        // A detector of 0 bytes keeps its row with an empty track.
        QCOMPARE(card.bars[2].id, std::string("empty"));
        QVERIFY(card.bars[2].segments.empty());
    }

    // The card names each detector as the Dev Caches page does.
    void detectorsGoByTheirDisplayNames() {
        // The sizes fall from 4 GB to 1 GB so that the bars keep the order of `named`, which the
        // loop compares by index. The id stays the raw detector name; only the shown name changes.
        const auto card = BarCardsContent::devCaches(
            {cache("IDECache", "auto", 4 * GB), cache("Cargo+Go", "auto", 3 * GB),
             cache("Gradle+Maven", "confirm", 2 * GB), cache("HuggingFace", "confirm", GB)},
            false);
        QCOMPARE(card.bars.size(), std::size_t(4));
        const std::vector<std::pair<std::string, std::string>> named{
            {"IDECache", "IDE caches"}, {"Cargo+Go", "Cargo and Go"}, {"Gradle+Maven", "Gradle and Maven"},
            {"HuggingFace", "Hugging Face"}};
        for (std::size_t i = 0; i < named.size(); ++i) {
            QCOMPARE(card.bars[i].id, named[i].first);
            QCOMPARE(card.bars[i].name, named[i].second);
        }
    }

    void barCardsWhileLoading() {
        QVERIFY(BarCardsContent::topApps({}, true).showsSkeleton);
        QVERIFY(BarCardsContent::topApps({}, false).showsEmpty);
        // Without bars the scale is 1, not 0, so that dividing by it stays defined.
        QCOMPARE(BarCardsContent::topApps({}, false).scale, 1.0);
        QVERIFY(BarCardsContent::devCaches({}, true).showsSkeleton);
        QVERIFY(BarCardsContent::devCaches({}, false).showsEmpty);
        // One record of a single byte is enough to replace the skeleton while loading goes on.
        QVERIFY(!BarCardsContent::devCaches({cache("npm", "auto", 1)}, true).showsSkeleton);
    }
};

}  // namespace velmora::test

// Stands outside the namespace, hence the full class name. The moc output included after it is
// needed because the Q_OBJECT class is defined in a .cpp, and it must follow the class definition.
VELMORA_APP_TEST("OverviewCards", velmora::test::OverviewCardsTests)

#include "OverviewCardsTests.moc"
