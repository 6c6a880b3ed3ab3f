// The Time Range controls' and cards' rules: the texts naming the two sides
// at each bucket size, the days a day-list row narrows to, the ticked files a
// plan is made of, the undated line, the bucket-size control's pins and help,
// the why card's subject, and the date fields in English and German medium
// dates (typed, stepped, clamped, refused). Europe/Berlin, weeks from Monday.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "Features/Explain/GrowthExplainSubject.hpp"
#include "Features/TimeRange/DateFieldModel.hpp"
#include "Features/TimeRange/DayListRules.hpp"
#include "Features/TimeRange/ScanDiffRules.hpp"
#include "Features/TimeRange/TimeRangeCards.hpp"
#include "Features/TimeRange/TimelineGranularity.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::test {

namespace {

using G = DateBucketGranularity;

HistogramBar dayBar(int dayOfMonth, std::int64_t bytes, std::vector<std::string> folders = {}) {
    HistogramBar bar;
    bar.start = berlinDay(2026, 3, dayOfMonth);
    bar.end = berlinDay(2026, 3, dayOfMonth + 1);
    bar.allocSize = bytes;
    for (auto& path : folders) bar.topFolders.push_back({std::move(path), bytes, 1});
    return bar;
}

TreeDiffRow diffRow(const std::string& path, std::int64_t before, std::int64_t after) {
    TreeDiffRow row;
    row.path = path;
    row.beforeBytes = before;
    row.afterBytes = after;
    row.beforeFiles = before > 0 ? 1 : 0;
    row.afterFiles = after > 0 ? 1 : 0;
    return row;
}

DatedFileRow datedFile(const std::string& path, std::int64_t size) {
    DatedFileRow row;
    row.path = path;
    row.allocSize = size;
    return row;
}

// The environment variable set for the test's span, then restored.
struct ScopedVariable {
    QByteArray name, before;
    bool had;
    ScopedVariable(const char* variable, const QByteArray& value)
        : name(variable), before(qgetenv(variable)), had(qEnvironmentVariableIsSet(variable)) {
        if (value.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, value);
    }
    ~ScopedVariable() {
        if (had)
            qputenv(name.constData(), before);
        else
            qunsetenv(name.constData());
    }
};

}  // namespace

class TimeRangeCardsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sideTexts() {
        const DayRange march{berlinDay(2026, 3, 1), berlinDay(2026, 3, 31)};
        const Date anchor = berlinDay(2026, 6, 10, 12);
        struct Case {
            G granularity;
            Date anchor;
            const char* inside;
            const char* outside;
        };
        const Case cases[] = {
            {G::day, anchor, "Mar 1, 2026 to Mar 31, 2026", "before Mar 1, 2026 and after Mar 31, 2026"},
            {G::week, anchor, "Mar 1, 2026 to Mar 31, 2026", "before Mar 1, 2026 and after Mar 31, 2026"},
            {G::month, anchor, "Mar 2026 to Mar 2026", "before Mar 2026 and after Mar 2026"},
            // The range ends on the anchor's day: nothing after it.
            {G::day, berlinDay(2026, 3, 31, 18), "Mar 1, 2026 to Mar 31, 2026", "before Mar 1, 2026"},
        };
        for (const auto& c : cases) {
            QCOMPARE(TimeRangeCards::insideWhen(march, c.granularity, berlin(), "en_US"),
                     std::string(c.inside));
            QCOMPARE(TimeRangeCards::outsideWhen(march, c.anchor, c.granularity, berlin(), "en_US"),
                     std::string(c.outside));
        }
    }

    void eventDays() {
        using TimeRangeCards::eventDays;
        QCOMPARE(eventDays({berlinDay(2026, 3, 5), berlinDay(2026, 3, 5)}, berlin(), "en_US"),
                 std::string("Mar 5, 2026"));
        QCOMPARE(eventDays({berlinDay(2026, 3, 3), berlinDay(2026, 3, 5)}, berlin(), "en_US"),
                 std::string("Mar 3 to Mar 5, 2026"));
        QCOMPARE(eventDays({berlinDay(2025, 12, 30), berlinDay(2026, 1, 2)}, berlin(), "en_US"),
                 std::string("Dec 30, 2025 to Jan 2, 2026"));
    }

    void bucketDays() {
        // A week from Monday Mar 2 to Monday Mar 9: Monday to Sunday, not one day more.
        HistogramBar week;
        week.start = berlinDay(2026, 3, 2);
        week.end = berlinDay(2026, 3, 9);
        QCOMPARE(TimeRangeCards::bucketDays(week, berlin()),
                 (DayRange{berlinDay(2026, 3, 2), berlinDay(2026, 3, 8)}));
        // A day over the change to summer time (23 hours) is that one day.
        HistogramBar shortDay;
        shortDay.start = berlinDay(2026, 3, 29);
        shortDay.end = berlinDay(2026, 3, 30);
        QCOMPARE(TimeRangeCards::bucketDays(shortDay, berlin()),
                 (DayRange{berlinDay(2026, 3, 29), berlinDay(2026, 3, 29)}));
        // A month.
        HistogramBar february;
        february.start = berlinDay(2026, 2, 1);
        february.end = berlinDay(2026, 3, 1);
        QCOMPARE(TimeRangeCards::bucketDays(february, berlin()),
                 (DayRange{berlinDay(2026, 2, 1), berlinDay(2026, 2, 28)}));
    }

    void dayListRows() {
        using namespace DayListRules;
        // All empty: no rows, scale 1, no count.
        QVERIFY(rows({dayBar(1, 0), dayBar(2, 0)}).empty());
        QCOMPARE(scale({}), 1.0);
        // A 14-day range with 9 empty days: 5 rows, newest first.
        std::vector<HistogramBar> fortnight;
        for (int d = 1; d <= 14; ++d) fortnight.push_back(dayBar(d, d % 3 == 0 ? d * 100 : 0));
        const auto listed = rows(fortnight);
        QCOMPARE(listed.size(), std::size_t(4));
        fortnight[0].allocSize = 50;
        const auto five = rows(fortnight);
        QCOMPARE(countLabel(five.size(), G::day), std::string("5 days"));
        QCOMPARE(five.front().start, berlinDay(2026, 3, 12));
        QCOMPARE(five.back().start, berlinDay(2026, 3, 1));
        // The largest row sets the scale, hidden rows too.
        QCOMPARE(scale(five), 1200.0);
        // 10 rows show whole; 11 show 10 until all are asked for.
        QCOMPARE(visibleCount(10, false), std::size_t(10));
        QCOMPARE(visibleCount(11, false), std::size_t(10));
        QCOMPARE(visibleCount(11, true), std::size_t(11));
        QCOMPARE(countLabel(2, G::week), std::string("2 weeks"));
        QCOMPARE(countLabel(3, G::month), std::string("3 months"));
    }

    void dayListCountsAgreeWithTheirNumber() {
        const struct {
            std::size_t rows;
            G granularity;
            const char* text;
        } cases[] = {{1, G::day, "1 day"},     {1, G::week, "1 week"}, {1, G::month, "1 month"},
                     {11, G::day, "11 days"}, {2, G::week, "2 weeks"}, {12, G::month, "12 months"}};
        for (const auto& c : cases) QCOMPARE(DayListRules::countLabel(c.rows, c.granularity), std::string(c.text));
    }

    void dayListLabelsAndSelection() {
        using namespace DayListRules;
        HistogramBar tuesday = dayBar(3, 1, {"/", "/b"});
        tuesday.start = dateFromSeconds(*berlin().makeDate(2024, 3, 5));
        HistogramBar week;
        week.start = dateFromSeconds(*berlin().makeDate(2024, 3, 4));
        week.end = dateFromSeconds(*berlin().makeDate(2024, 3, 11));
        QCOMPARE(label(tuesday, G::day, berlin(), "en_US"), std::string("Tue, Mar 5"));
        QCOMPARE(label(week, G::week, berlin(), "en_US"), std::string("Wk of Mar 4"));
        QCOMPARE(label(week, G::month, berlin(), "en_US"), std::string("Mar 2024"));
        // Top folders are named so they can be found: "~/…" in the home
        // folder, the whole path elsewhere; none is empty.
        QCOMPARE(topFolderName(tuesday, "/home/u"), std::string("/"));
        QCOMPARE(topFolderName(dayBar(3, 1, {"/home/u/Downloads"}), "/home/u"), std::string("~/Downloads"));
        QCOMPARE(topFolderName(dayBar(3, 1, {"/home/u/.local/share"}), "/home/u"), std::string("~/.local/share"));
        QCOMPARE(topFolderName(dayBar(3, 1, {"/opt/tool/cache"}), "/home/u"), std::string("/opt/tool/cache"));
        QCOMPARE(topFolderName(dayBar(3, 1), "/home/u"), std::string());
        // A week is selected by its first day through the day before its end, not one day more.
        const auto first = week.start;
        const auto seventh = dateFromSeconds(*berlin().makeDate(2024, 3, 10));
        const auto eighth = dateFromSeconds(*berlin().makeDate(2024, 3, 11));
        QVERIFY(isSelected(week, DayRange{first, seventh}, berlin()));
        QVERIFY(!isSelected(week, DayRange{first, eighth}, berlin()));
        QVERIFY(!isSelected(week, std::nullopt, berlin()));
        QCOMPARE(showOnlyTitle(G::week, "en_US"), std::string("Show Only This Week"));
    }

    void scanDiffRules() {
        using namespace ScanDiffRules;
        constexpr std::int64_t MB = 1'000'000;
        TreeDiff diff;
        for (int i = 0; i < 9; ++i)
            diff.grew.push_back(diffRow("/h/g" + std::to_string(i), 0, (90 - i) * MB));
        diff.grew.push_back(diffRow("/h/big-but-seventh", 0, 500 * MB));
        diff.shrank = {diffRow("/h/s", 120 * MB, 0)};
        // Nine grew rows: six shown; the scale over the shown rows of both columns.
        QCOMPARE(shown(diff.grew).size(), std::size_t(6));
        QCOMPARE(scale(diff), 120.0 * MB);
        QCOMPARE(scale(TreeDiff{}), 1.0);
        // Signed sizes: U+2212 before a shrink, "+" from 0 up.
        QCOMPARE(signedSize(-2'100'000'000), std::string("\u22122.10 GB"));
        QCOMPARE(signedSize(0), std::string("+0 B"));
        // The earlier scan: "previous" without its date, else its day.
        TreeDiff shrinking;
        shrinking.beforeBytes = 2'100'000'000;
        QCOMPARE(subtitle(shrinking, berlin(), "en_US"), std::string("\u22122.10 GB vs previous"));
        QVERIFY(info(shrinking, berlin(), "en_US").ends_with("+0 B is in smaller changes not listed."));
        shrinking.thenDate = berlinDay(2026, 5, 3, 10);
        QCOMPARE(subtitle(shrinking, berlin(), "en_US"), std::string("\u22122.10 GB vs May 3"));
        QVERIFY(info(shrinking, berlin(), "en_US")
                    .starts_with("Folders whose size changed between this scan and the May 3 scan"));
        // A column without rows: "Nothing grew." only while the change no
        // row lists did not grow (and the same for shrinking).
        TreeDiff unlisted;
        QCOMPARE(emptyText(unlisted, true), std::string("Nothing grew."));
        QCOMPARE(emptyText(unlisted, false), std::string("Nothing shrank."));
        unlisted.unlistedDeltaBytes = 3'150'000;
        QCOMPARE(emptyText(unlisted, true), std::string("+3.15 MB is in changes not listed."));
        QCOMPARE(emptyText(unlisted, false), std::string("Nothing shrank."));
        unlisted.unlistedDeltaBytes = -3'150'000;
        QCOMPARE(emptyText(unlisted, true), std::string("Nothing grew."));
        QCOMPARE(emptyText(unlisted, false), std::string("\u22123.15 MB is in changes not listed."));
        // New and gone; "/" by its name.
        QVERIFY(diffRow("/h/n", 0, 5).isNew());
        QVERIFY(diffRow("/h/o", 5, 0).isGone());
        QCOMPARE(folderName("/"), std::string("/"));
        QCOMPARE(folderName("/h/Movies"), std::string("Movies"));
    }

    void tickedFilesAndUndated() {
        const std::vector<DatedFileRow> inside{datedFile("/h/a", 1), datedFile("/h/b", 2),
                                               datedFile("/h/c", 3)};
        // Three ticks, two of them inside files: those two in the inside order.
        const auto ticked = TimeRangeCards::tickedInside(inside, {"/h/c", "/h/gone", "/h/a"});
        QCOMPARE(ticked, (std::vector<DatedFileRow>{datedFile("/h/a", 1), datedFile("/h/c", 3)}));
        QVERIFY(TimeRangeCards::tickedInside(inside, {}).empty());

        DateRangeSide undated;
        undated.fileCount = 12;
        undated.allocSize = 950;
        QCOMPARE(TimeRangeCards::undatedLabel(undated), std::string("12 undated"));
        QCOMPARE(
            TimeRangeCards::undatedInfo(undated, FileDateField::added),
            std::string("12 items have no Date Added (950 B). They are counted separately and left out of "
                        "both sides."));
        QVERIFY(TimeRangeCards::undatedInfo(undated, FileDateField::modified)
                    .starts_with("12 items have no readable modification date (950 B)."));
    }

    void granularityPins() {
        using TimelineGranularity::help;
        using TimelineGranularity::pick;
        using TimelineGranularity::shown;
        // Nothing pinned: the automatic size shows.
        QCOMPARE(shown(G::day, std::nullopt), G::day);
        QCOMPARE(help(G::day, std::nullopt, "en_US"), std::string("Bucket size (auto from the range)"));
        // Month picked while the automatic size is day: pinned, the help names Day.
        QCOMPARE(pick(G::day, G::month), std::optional<G>(G::month));
        QCOMPARE(shown(G::day, G::month), G::month);
        QCOMPARE(help(G::day, G::month, "en_US"), std::string("Bucket size (pinned; pick Day for auto)"));
        // Day again unpins.
        QCOMPARE(pick(G::day, G::day), std::nullopt);
        // Pinned week while the range makes week automatic: still pinned until Week is picked.
        QCOMPARE(shown(G::week, G::week), G::week);
        QCOMPARE(help(G::week, G::week, "en_US"), std::string("Bucket size (pinned; pick Week for auto)"));
        QCOMPARE(pick(G::week, G::week), std::nullopt);
    }

    void whySubject() {
        const DateInterval march{berlinDay(2026, 3, 1), berlinDay(2026, 4, 1)};
        const auto whole = GrowthExplainSubject::forPeriod(march, FileDateField::added, std::nullopt);
        QCOMPARE(whole.title(berlin(), "en_US"), std::string("Mar 1, 2026 to Mar 31, 2026, by Date Added"));
        const auto scoped =
            GrowthExplainSubject::forPeriod(march, FileDateField::modified, HomeFolder::path() + "/Projects");
        QCOMPARE(scoped.title(berlin(), "en_US"),
                 std::string("Mar 1, 2026 to Mar 31, 2026, by Modified, in ~/Projects"));
    }

    void dateFields() {
        const Date now = berlinDay(2026, 6, 12, 15);
        DateFieldModel field("From", berlin(), [now] { return now; });
        field.setLocale("en_US");
        std::vector<Date> picked;
        field.onChange = [&](Date d) { picked.push_back(d); };

        // No range: today, disabled, and nothing commits.
        QVERIFY(!field.enabled());
        QCOMPARE(field.text(), QStringLiteral("Jun 12, 2026"));
        QVERIFY(!field.commit(QStringLiteral("Mar 4, 2026")));
        QVERIFY(picked.empty());

        field.show(berlinDay(2026, 3, 4), DateInterval{berlinDay(2026, 1, 1), now});
        QVERIFY(field.enabled());
        QCOMPARE(field.text(), QStringLiteral("Mar 4, 2026"));
        // A typed day, blanks around it.
        QVERIFY(field.commit(QStringLiteral("  Mar 9, 2026 ")));
        QCOMPARE(picked.back(), berlinDay(2026, 3, 9));
        // Up and Down step a day from the shown one, across summer time.
        field.show(berlinDay(2026, 3, 28), DateInterval{berlinDay(2026, 1, 1), now});
        field.step(1);
        QCOMPARE(picked.back(), berlinDay(2026, 3, 29));
        field.step(-1);
        QCOMPARE(picked.back(), berlinDay(2026, 3, 27));
        // Days outside the bounds are clamped to them.
        QVERIFY(field.commit(QStringLiteral("Dec 24, 2025")));
        QCOMPARE(picked.back(), berlinDay(2026, 1, 1));
        QVERIFY(field.commit(QStringLiteral("Aug 1, 2026")));
        QCOMPARE(picked.back(), now);
        // Text that is no date, or a date with more after it, changes nothing.
        const auto count = picked.size();
        for (const char* bad : {"", "yesterday", "Mar 4, 2026 x", "Mar 32, 2026"})
            QVERIFY2(!field.commit(QString::fromUtf8(bad)), bad);
        QCOMPARE(picked.size(), count);
    }

    void germanDateFields() {
        // The display locale from LANG alone, as a German desktop sets it.
        const ScopedVariable all("LC_ALL", QByteArray());
        const ScopedVariable time("LC_TIME", QByteArray());
        const ScopedVariable lang("LANG", "de_DE.UTF-8");
        const Date now = berlinDay(2026, 6, 12, 15);
        DateFieldModel field("Von", berlin(), [now] { return now; });
        std::optional<Date> picked;
        field.onChange = [&](Date d) { picked = d; };
        field.show(berlinDay(2026, 3, 4), DateInterval{berlinDay(2026, 1, 1), now});
        QCOMPARE(field.text(), QStringLiteral("04.03.2026"));
        QVERIFY(field.commit(QStringLiteral("09.03.2026")));
        QCOMPARE(picked, std::optional<Date>(berlinDay(2026, 3, 9)));
        // The English form is no German date.
        QVERIFY(!field.commit(QStringLiteral("Mar 4, 2026")));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TimeRangeCards", velmora::test::TimeRangeCardsTests)

#include "TimeRangeCardsTests.moc"
