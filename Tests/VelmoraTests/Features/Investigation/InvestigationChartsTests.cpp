// The folder investigation charts' rules as tables: the children bar's
// widths (no "Other" and n − 1 gaps for otherBytes ≤ 0, a total of 0 or 1
// as 1, segments ending early, a bar narrower than its gaps), the even/odd
// fill, the dimming and the leave rule, tooltips and the five-name label;
// the histogram's heights (none, a 1-byte fullest, a 2-point floor, the
// undated colour) and its label of every slice; the chip's tone by tier.
#include <algorithm>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Investigation/InvestigationCharts.hpp"
#include "Model/ByteUnits.hpp"

namespace velmora::test {

namespace {

// The category is the same for every child, which is why a segment's category can be checked as
// "Media" below.
InvestigationChild child(const std::string& name, std::int64_t bytes) {
    InvestigationChild made;
    made.path = "/home/u/x/" + name;
    made.name = name;
    made.bytes = bytes;
    made.dominantCategory = Category::media;
    return made;
}

// Takes out the widths for a whole-vector comparison, which is exact, unlike QCOMPARE on doubles
// with its small tolerance.
std::vector<double> widths(const std::vector<InvestigationCharts::Segment>& segments) {
    std::vector<double> made;
    for (const auto& segment : segments) made.push_back(segment.width);
    return made;
}

}  // namespace

class InvestigationChartsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A segment gets its share of the total from the width left after the gaps of 1.5 points. With
    // "Other" as a third segment, 103 points less two gaps leave 100, so 50, 25 and 25 bytes of
    // 100 become 50, 25 and 25 points.
    void theBarsWidths() {
        struct Case {
            const char* name;
            std::vector<InvestigationChild> children;
            std::int64_t other;
            std::int64_t total;
            double width;
            std::vector<double> widths;
        };
        // In "ends early" the segments hold 50 of 100 bytes and fill 51.5 of 101.5 points with
        // their gap; they are not stretched. In the last case nine gaps take 13.5 points of 12,
        // and the widths must be 0, not negative.
        const std::vector<Case> cases{
            // 101.5 points less one gap leave 100 for 60 + 40 of 100 bytes.
            {"no other", {child("a", 60), child("b", 40)}, 0, 100, 101.5, {60, 40}},
            {"negative other", {child("a", 60), child("b", 40)}, -5, 100, 101.5, {60, 40}},
            {"with other", {child("a", 50), child("b", 25)}, 25, 100, 103, {50, 25, 25}},
            {"total 0, empty children", {child("a", 0), child("b", 0)}, 0, 0, 101.5, {0, 0}},
            {"total 1", {child("a", 0)}, 0, 1, 50, {0}},
            {"ends early", {child("a", 25)}, 25, 100, 101.5, {25, 25}},
            {"narrower than its gaps", std::vector<InvestigationChild>(10, child("a", 10)), 0, 100, 12,
             std::vector<double>(10, 0)},
        };
        for (const auto& c : cases) {
            const auto segments = InvestigationCharts::barSegments(c.children, c.other, c.total, c.width);
            QVERIFY2(widths(segments) == c.widths, c.name);
            const bool hasOther = c.other > 0;
            // The empty check comes first because back() on an empty vector is undefined.
            QCOMPARE(!segments.empty() && segments.back().other, hasOther);
        }
    }

    // Seven children are enough to go past the label's limit of five names and to show that the
    // bar itself has no such limit.
    void segmentLooksTooltipsAndTheLabel() {
        std::vector<InvestigationChild> seven;
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) seven.push_back(child(name, 1'000'000));
        const auto segments = InvestigationCharts::barSegments(seven, 2'500'000, 10'000'000, 200);
        // Seven children and "Other", which comes last.
        QCOMPARE(segments.size(), std::size_t(8));
        // Even positions are filled fully and odd ones at 0.72, so neighbours of the same category
        // can be told apart.
        QCOMPARE(segments[0].fillOpacity, 1.0);
        QCOMPARE(segments[1].fillOpacity, 0.72);
        QCOMPARE(segments[0].category, std::string("Media"));
        const std::string mb = ByteUnits::format(1'000'000);
        QCOMPARE(segments[6].tooltip, "g " + mb);
        QCOMPARE(segments[7].tooltip, "Other " + ByteUnits::format(2'500'000));
        QCOMPARE(
            InvestigationCharts::barLabel(seven),
            "a " + mb + ", b " + mb + ", c " + mb + ", d " + mb + ", e " + mb);  // five names, no "Other"
    }

    // The first argument is the hovered path, or nothing; the second is the segment asked about,
    // or the one the pointer left.
    void hoverDimsAndLeaves() {
        const std::string a = "/x/a";
        const std::string b = "/x/b";
        QCOMPARE(InvestigationCharts::segmentOpacity(std::nullopt, a), 1.0);
        QCOMPARE(InvestigationCharts::segmentOpacity(a, a), 1.0);
        QCOMPARE(InvestigationCharts::segmentOpacity(b, a), 0.45);
        // Any other hovered path dims the segment, even one that belongs to no segment here.
        QCOMPARE(InvestigationCharts::segmentOpacity(std::string("/elsewhere"), a), 0.45);
        // A leave clears only its own path: B entered first stays.
        QVERIFY(!InvestigationCharts::afterLeave(a, a));
        QVERIFY(InvestigationCharts::afterLeave(b, a) == std::optional<std::string>(b));
        QVERIFY(!InvestigationCharts::afterLeave(std::nullopt, a));
    }

    void theHistogram() {
        // Pairs bytes with buckets by position. The list must be as long as allCases, six here,
        // since bytes[i] is read unchecked.
        const auto allBuckets = [](std::vector<std::int64_t> bytes) {
            std::vector<AgeSlice> slices;
            for (std::size_t i = 0; i < AgeBuckets::allCases.size(); ++i)
                slices.push_back({AgeBuckets::allCases[i], bytes[i], 0});
            return slices;
        };
        // With no bytes at all there is no fullest column to divide by. Heights must be 0, without
        // the 2-point floor that small non-empty columns get.
        const auto none = InvestigationCharts::histogram(allBuckets({0, 0, 0, 0, 0, 0}));
        QCOMPARE(none.size(), std::size_t(6));
        for (const auto& column : none) QCOMPARE(column.height, 0.0);
        QCOMPARE(none[0].label, std::string("7d"));
        QCOMPARE(none[5].label, std::string("None"));

        // The fullest column takes the full 38 points however few bytes it holds.
        QCOMPARE(InvestigationCharts::histogram(allBuckets({0, 1, 0, 0, 0, 0}))[1].height, 38.0);
        // One byte beside 10^12 would come out far below a point, so the floor lifts it to 2 and
        // the column stays visible.
        const auto tiny = InvestigationCharts::histogram(allBuckets({1, 0, 0, 0, 1'000'000'000'000, 0}));
        QCOMPARE(tiny[0].height, 2.0);
        QCOMPARE(tiny[4].height, 38.0);
        // The undated slice counts when the fullest is sought: with 40 bytes it sets the scale,
        // and 10 bytes get 10 / 40 × 38 = 9.5 points.
        const auto undated = InvestigationCharts::histogram(allBuckets({10, 0, 0, 0, 0, 40}));
        QVERIFY(undated[5].undated && !undated[0].undated);
        QCOMPARE(undated[5].height, 38.0);
        QCOMPARE(undated[0].height, 9.5);

        const std::string label = InvestigationCharts::histogramLabel(allBuckets({1000, 0, 0, 0, 0, 0}));
        // Five commas part six entries, so the empty slices are named too.
        QCOMPARE(static_cast<int>(std::count(label.begin(), label.end(), ',')), 5);  // zeros included
        QVERIFY(label.starts_with(AgeBuckets::displayName(AgeBucket::last7Days) + " " +
                                  ByteUnits::format(1000) + ", "));
    }

    // Each safety tier has its own tone.
    void chipTones() {
        QCOMPARE(InvestigationCharts::tierTone(ReclaimSafety::auto_), std::string("ok"));
        QCOMPARE(InvestigationCharts::tierTone(ReclaimSafety::confirm), std::string("warn"));
        QCOMPARE(InvestigationCharts::tierTone(ReclaimSafety::destructive), std::string("danger"));
        // This one takes the tier as text and must agree with tierTone for the same tier.
        QCOMPARE(InvestigationCharts::tone(QStringLiteral("destructive")), QStringLiteral("danger"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("InvestigationCharts", velmora::test::InvestigationChartsTests)

#include "InvestigationChartsTests.moc"
