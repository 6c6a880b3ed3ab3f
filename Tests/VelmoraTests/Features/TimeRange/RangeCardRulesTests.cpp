// The range cards' rules: the split bar's shares, gap and widths, a side's
// share of the total, the reclaim row over the picked inside files, the
// file rows' detail lines and parent folders, and the folders card's scale
// and shares (halves away from zero), the reveal item's words. en_US,
// Europe/Berlin.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "Design/Formatting/RowActionTexts.hpp"
#include "Features/TimeRange/RangeCardRules.hpp"
#include "Gigabytes.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::test {

namespace {

// Every file is dated 5 March 2026, 01:00 in Berlin, so the date texts expected in fileRows hang
// on this value.
DatedFileRow file(const std::string& path, std::int64_t size) {
    DatedFileRow row;
    row.path = path;
    row.allocSize = size;
    row.date = berlinDay(2026, 3, 5, 1);
    return row;
}

DatedFolderRow folder(std::int64_t in, std::int64_t out) {
    DatedFolderRow row;
    row.path = "/data/f";
    row.inRangeBytes = in;
    row.outsideBytes = out;
    return row;
}

}  // namespace

// Qt Test runs each private slot as its own test function, and the slots share no state. A failing
// QCOMPARE leaves its slot at once, so later rows of the same table are then not checked.
class RangeCardRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitBar() {
        struct Case {
            std::int64_t inside, outside;
            double gap;
            std::string insideShare, outsideShare;
            double insideWidth;  // of a 202-point bar
        };
        // The gap of 2 points is expected only when both sides hold bytes, and it comes off before
        // the bar is divided: for 1 and 3 the inside gets (202 - 2) * 0.25 = 50. With the outside
        // empty the inside takes the full 202. With both empty the share is 0.
        const std::vector<Case> cases{
            {0, 500, 0, "· 0.0%", "· 100.0%", 0},
            {1, 3, 2, "· 25.0%", "· 75.0%", 50},
            {500, 0, 0, "· 100.0%", "· 0.0%", 202},
            {0, 0, 0, "· 0.0%", "· 100.0%", 0},
        };
        for (const auto& c : cases) {
            const double share = RangeCardRules::insideShare(c.inside, c.outside);
            QCOMPARE(RangeCardRules::gap(c.inside, c.outside), c.gap);
            QCOMPARE(RangeCardRules::legendShare(share), c.insideShare);
            // The outside label is made from the complement of the inside share, which is why 0
            // and 0 bytes read as 0.0% and 100.0%.
            QCOMPARE(RangeCardRules::legendShare(1 - share), c.outsideShare);
            QCOMPARE(RangeCardRules::insideWidth(202, c.inside, c.outside), c.insideWidth);
        }
    }

    void sideShares() {
        // A total of 0 gives 0.0% even with bytes on the side, as there is nothing to divide by.
        QCOMPARE(RangeCardRules::sideShare(5, 0), std::string("0.0%"));
        QCOMPARE(RangeCardRules::sideShare(1, 8), std::string("12.5%"));
        QCOMPARE(RangeCardRules::sideShare(2, 3), std::string("66.7%"));
    }

    void reclaimRowCountsOnlyPickedInsideFiles() {
        // c.zip is never picked; the exact byte comparison below would show its 7 bytes if they
        // slipped into the sum.
        const std::vector<DatedFileRow> inside{file("/d/a.mov", 1'500'000'000), file("/d/b.iso", 500'000'000),
                                               file("/d/c.zip", 7)};
        const auto none = RangeCardRules::picked(inside, {});
        QCOMPARE(RangeCardRules::reclaimLabel(none), std::string("Review & reclaim"));
        QCOMPARE(RangeCardRules::reclaimStatus(none), std::string("Select files"));
        // Three paths are ticked but only two are listed, so the count is 2 and the sum 1.5 GB +
        // 0.5 GB = 2 GB.
        const auto two = RangeCardRules::picked(inside, {"/d/a.mov", "/d/b.iso", "/elsewhere/x"});
        QCOMPARE(two.count, std::size_t(2));
        QCOMPARE(two.bytes, 2 * GB);
        QCOMPARE(RangeCardRules::reclaimLabel(two), std::string("Review & reclaim 2.00 GB"));
        QCOMPARE(RangeCardRules::reclaimStatus(two), std::string("2 selected"));
        // Ticks of files the card does not list count nowhere.
        const auto stray = RangeCardRules::picked(inside, {"/elsewhere/x"});
        QCOMPARE(stray.count, std::size_t(0));
        QCOMPARE(RangeCardRules::reclaimLabel(stray), std::string("Review & reclaim"));
    }

    void fileRows() {
        // Built from the real home folder, so that the shortening to ~ holds on whichever account
        // runs the test.
        const auto row = file(HomeFolder::path() + "/Movies/a.mov", 1);
        QCOMPARE(RangeCardRules::fileDetail(row, DateBucketGranularity::month, berlin(), "en_US"),
                 std::string("Mar 2026 · ~/Movies/a.mov"));
        QCOMPARE(RangeCardRules::fileDetail(row, DateBucketGranularity::week, berlin(), "en_US"),
                 std::string("Mar 5, 2026 · ~/Movies/a.mov"));
        QCOMPARE(RangeCardRules::fileDetail(row, DateBucketGranularity::day, berlin(), "en_US"),
                 std::string("Mar 5, 2026 · ~/Movies/a.mov"));
        QCOMPARE(RangeCardRules::parentFolder("/data/Movies/a.mov"), std::string("/data/Movies"));
        // A file directly under the root has the root as its parent, not an empty string.
        QCOMPARE(RangeCardRules::parentFolder("/a.mov"), std::string("/"));
    }

    void revealReadsInThisSystemsWords() {
        QCOMPARE(RowActionTexts(PlatformWords::macOS()).reveal(), QStringLiteral("Reveal in Finder"));
        QCOMPARE(RowActionTexts().reveal(), QStringLiteral("Reveal in the file manager"));
    }

    void folderScaleAndShares() {
        struct Case {
            std::int64_t in, out;
            // A whole percentage: 1 of 3 is 33.3 and becomes 33, and a folder without bytes gets
            // 0.
            long share;
        };
        // 1 in with 7 out is 12.5, away from zero 13.
        for (const auto& c : std::vector<Case>{{1, 0, 100}, {1, 2, 33}, {1, 7, 13}, {0, 0, 0}, {0, 9, 0}})
            QCOMPARE(RangeCardRules::folderShare(folder(c.in, c.out)), c.share);
        // The totals are 400, 200 and 50; the scale is the largest of them, not their sum of 650.
        const std::vector<DatedFolderRow> rows{folder(300, 100), folder(100, 100), folder(50, 0)};
        const double scale = RangeCardRules::folderScale(rows);
        QCOMPARE(scale, 400.0);
        // The largest folder fills its bar, 300/400 + 100/400 = 1, and the second, with half its
        // bytes, fills half.
        QCOMPARE(RangeCardRules::fraction(300, scale) + RangeCardRules::fraction(100, scale), 1.0);
        QCOMPARE(RangeCardRules::fraction(100, scale) + RangeCardRules::fraction(100, scale), 0.5);
        // No rows, or nothing in them: scale 1, empty bars.
        QCOMPARE(RangeCardRules::folderScale({}), 1.0);
        const double zero = RangeCardRules::folderScale({folder(0, 0)});
        QCOMPARE(zero, 1.0);
        QCOMPARE(RangeCardRules::fraction(0, zero), 0.0);
    }
};

}  // namespace velmora::test

#include "RangeCardRulesTests.moc"

VELMORA_APP_TEST("RangeCardRules", velmora::test::RangeCardRulesTests)
