// A growth strip's rules over an event and its stored attribution: the rows
// cut to ten, the " of " text against the "includes earlier growth" pill and
// the bars' scale, the state pills and empty texts, the fallback headline
// against a loaded one, the days and the compared scan's day (en_US,
// Europe/Berlin).
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "Features/Explain/GrowthExplainSubject.hpp"
#include "Features/TimeRange/GrowthStripRules.hpp"
#include "Features/TimeRange/TimeRangeCards.hpp"
#include "Gigabytes.hpp"
#include "Platform/HomeFolder.hpp"

namespace velmora::test {

namespace {

// Noon of a day.
Date day(int year, int month, int dayOfMonth) {
    return berlinDay(year, month, dayOfMonth, 12);
}

GrowthAttribution attribution(std::vector<std::int64_t> deltas, std::optional<std::int64_t> attributed = {}) {
    std::vector<GrowthAttributionRow> rows;
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        GrowthAttributionRow row;
        row.path = "/data/folder" + std::to_string(i);
        row.deltaBytes = deltas[i];
        rows.push_back(row);
    }
    GrowthAttribution out(AttributionState::complete, rows, 0, day(2026, 3, 5));
    if (attributed) out.attributedBytes = *attributed;
    return out;
}

}  // namespace

class GrowthStripRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAndScale() {
        // Twelve rows: ten shown, the header's bytes still count all twelve.
        std::vector<std::int64_t> twelve;
        for (int i = 12; i >= 1; --i) twelve.push_back(i * 100 * MB);
        const auto many = std::optional(attribution(twelve));
        const auto shown = GrowthStripRules::rows(many);
        QCOMPARE(shown.size(), std::size_t(10));
        QCOMPARE(shown.front().deltaBytes, 1200 * MB);
        QCOMPARE(shown.back().deltaBytes, 300 * MB);
        QCOMPARE(GrowthStripRules::ofText(many, 10 * GB), std::string("7.80 GB of 10.00 GB"));

        struct Case {
            const char* name;
            std::vector<std::int64_t> rows;
            std::int64_t grew;
            std::string of;
            bool earlier;
            double scale;
            double largestFills;
        };
        const std::vector<Case> cases{
            // Attributed within the growth: " of ", the largest row fills its bar.
            {"within", {1'000 * MB, 500 * MB}, 2 * GB, "1.50 GB of 2.00 GB", false, 1e9, 1},
            // More than the growth: the pill, bars on the event's 2 GB, the 2.5 GB row full.
            {"earlier", {2'500 * MB, 500 * MB}, 2 * GB, "", true, 2e9, 1},
            // Nothing attributed: neither text, scale raised to 1.
            {"nothing", {0}, 2 * GB, "", false, 1, 0},
            // Exactly the growth: still " of ".
            {"exact", {2 * GB}, 2 * GB, "2.00 GB of 2.00 GB", false, 2e9, 1},
            // A shrinking event under a positive attribution: scaled to at least 1.
            {"shrunk", {3 * MB}, -5 * MB, "", true, 1, 1},
        };
        for (const auto& c : cases) {
            const auto a = std::optional(attribution(c.rows));
            const auto rows = GrowthStripRules::rows(a);
            QVERIFY2(GrowthStripRules::ofText(a, c.grew) == c.of, c.name);
            QVERIFY2(GrowthStripRules::includesEarlierGrowth(a, c.grew) == c.earlier, c.name);
            const double scale = GrowthStripRules::scale(rows, a, c.grew);
            QVERIFY2(scale == c.scale, c.name);
            QVERIFY2(GrowthStripRules::barFraction(rows.front().deltaBytes, scale) == c.largestFills, c.name);
        }
        // The half-size row fills half; a negative row nothing.
        QCOMPARE(GrowthStripRules::barFraction(500 * MB, 1e9), 0.5);
        QCOMPARE(GrowthStripRules::barFraction(-7, 1e9), 0.0);
        QCOMPARE(GrowthStripRules::earlierGrowthTooltip(attribution({2'500 * MB, 500 * MB}), 2 * GB),
                 std::string("Folders grew 3.00 GB since that scan, more than this event's 2.00 GB. Bars are "
                             "scaled to the event."));
        // No attribution: no rows, no texts.
        QVERIFY(GrowthStripRules::rows(std::nullopt).empty());
        QVERIFY(GrowthStripRules::ofText(std::nullopt, GB).empty());
        QVERIFY(!GrowthStripRules::includesEarlierGrowth(std::nullopt, GB));
        QCOMPARE(GrowthStripRules::scale({}, std::nullopt, GB), 1.0);
    }

    void statesAndHeadlines() {
        using S = GrowthStripRules::StateTag;
        QCOMPARE(GrowthStripRules::stateTag(AttributionState::pending), (S{"pending", "grey", "hourglass"}));
        QCOMPARE(GrowthStripRules::stateTag(AttributionState::partial), (S{"partial", "grey", "clock"}));
        QCOMPARE(GrowthStripRules::stateTag(AttributionState::complete), (S{"complete", "ok", ""}));
        QCOMPARE(GrowthStripRules::stateTag(AttributionState::unavailable), (S{"unavailable", "grey", ""}));
        QCOMPARE(GrowthStripRules::emptyText(AttributionState::pending), std::string("Still measuring."));
        QCOMPARE(GrowthStripRules::emptyText(AttributionState::complete),
                 std::string("No folders attributed."));

        const std::string where = "Open Details to see where";
        QCOMPARE(GrowthStripRules::fallbackHeadline(std::nullopt, 4 * GB), where);
        QCOMPARE(GrowthStripRules::fallbackHeadline(attribution({}), 4 * GB), where);
        auto home = attribution({3 * GB, GB});
        home.rows[0].path = HomeFolder::path() + "/Downloads";
        QCOMPARE(GrowthStripRules::fallbackHeadline(home, 4 * GB), std::string("Mostly ~/Downloads"));
        // A top folder with less than half of the growth is only the largest.
        auto spread = attribution({2 * GB, GB, GB, GB});
        spread.rows[0].path = HomeFolder::path() + "/Downloads";
        QCOMPARE(GrowthStripRules::fallbackHeadline(spread, 5 * GB), std::string("Largest in ~/Downloads"));
        // The share is of the event's growth, as the explainer's headline
        // counts it, not of what the rows attribute: 3 GB of a 10 GB growth
        // is not most of it; of a growth read as nothing, of the rows that grew.
        QCOMPARE(GrowthStripRules::fallbackHeadline(home, 10 * GB), std::string("Largest in ~/Downloads"));
        QCOMPARE(GrowthStripRules::fallbackHeadline(home, 0), std::string("Mostly ~/Downloads"));
        // A folder with a negligible share of the growth names nothing:
        // 8.19 KB of 15.5 GB is not where it grew.
        auto tiny = attribution({8'190});
        tiny.rows[0].path = HomeFolder::path() + "/.cache";
        QCOMPARE(GrowthStripRules::fallbackHeadline(tiny, 15'500 * MB), where);
        // Rows that only shrank name no folder.
        auto shrank = attribution({-GB, -2 * GB});
        QCOMPARE(GrowthStripRules::fallbackHeadline(shrank, 9 * GB), where);

        // A loaded headline counts only for the key it was loaded for; a
        // failed load (none) keeps the fallback.
        QCOMPARE(
            GrowthStripRules::headline(std::string("Xcode builds"), std::string("k1"), "k1", home, 4 * GB),
            std::string("Xcode builds"));
        QCOMPARE(
            GrowthStripRules::headline(std::string("Xcode builds"), std::string("k1"), "k2", home, 4 * GB),
            std::string("Mostly ~/Downloads"));
        QCOMPARE(GrowthStripRules::headline(std::nullopt, std::string("k1"), "k1", home, 4 * GB),
                 std::string("Mostly ~/Downloads"));
        QCOMPARE(GrowthStripRules::headline(std::nullopt, std::nullopt, "k1", std::nullopt, 4 * GB), where);
        // Beside "Grew 9.4 GB" the strip never says that nothing grew: without
        // a row that grew, the explanation's headline (which can only say
        // that no folder accounts for it) gives way to the fallback.
        for (const auto& none :
             {std::optional<GrowthAttribution>(), std::optional(attribution({})), std::optional(shrank)}) {
            QCOMPARE(GrowthStripRules::headline(std::string("No folders attributed."), std::string("k1"),
                                                "k1", none, 9'400 * MB),
                     where);
        }
    }

    void daysAndComparedScan() {
        QCOMPARE(TimeRangeCards::eventDays({day(2026, 3, 5), day(2026, 3, 5)}, berlin(), "en_US"),
                 std::string("Mar 5, 2026"));
        QCOMPARE(TimeRangeCards::eventDays({day(2026, 3, 3), day(2026, 3, 5)}, berlin(), "en_US"),
                 std::string("Mar 3 to Mar 5, 2026"));
        auto a = attribution({GB});
        QVERIFY(GrowthStripRules::versusScan(a, berlin(), "en_US").empty());
        a.indexedAt = day(2026, 5, 3);
        QCOMPARE(GrowthStripRules::versusScan(a, berlin(), "en_US"), std::string("vs scan of May 3"));
    }

    // A reclaim moved 1.07 GB into the Trash after the compared scan and
    // before the measurement: the strip's rows, its headline and its " of "
    // text leave those bytes out and its note names them; runs before the
    // scan or after the measurement, and a Trash move of another folder, do
    // not count.
    void theReclaimsTrashBytesAreNotGrowth() {
        const std::string trash = "/home/ada/.local/share/Trash";
        GrowthAttribution stored = attribution({});
        stored.rows.clear();
        for (const auto& [path, bytes] : std::vector<std::pair<std::string, std::int64_t>>{
                 {trash, 1'075 * MB}, {"/home/ada/Downloads", 200 * MB}, {"/home/ada/.cache", 25 * MB}}) {
            GrowthAttributionRow row;
            row.path = path;
            row.deltaBytes = bytes;
            stored.rows.push_back(row);
        }
        stored.attributedBytes = 1'300 * MB;
        stored.indexedAt = day(2026, 3, 3);
        stored.computedAt = day(2026, 3, 5);
        const auto run = [&](Date when, const std::string& from, std::int64_t bytes) {
            UndoLogEntry entry;
            entry.createdAt = std::chrono::system_clock::time_point(when.time_since_epoch());
            ReclaimPlanItem item;
            item.path = ReclaimPlanItem::fileURL(from);
            item.sizeBytes = bytes;
            entry.succeededItems.push_back(item);
            entry.trashURLs[item.path] = ReclaimPlanItem::fileURL(trash + "/files/x");
            return entry;
        };
        const std::vector<UndoLogEntry> history{
            run(day(2026, 3, 4), "/home/ada/Videos/talk.webm", 1'070 * MB),
            run(day(2026, 3, 2), "/home/ada/old.bin", 5 * MB),
            run(day(2026, 3, 6), "/home/ada/late.bin", 5 * MB)};
        std::int64_t setAside = -1;
        const auto shown = GrowthStripRules::settingAsideReclaims(stored, history, setAside);
        QCOMPARE(setAside, 1'070 * MB);
        QVERIFY(shown.has_value());
        const auto rows = GrowthStripRules::rows(shown);
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows.front().path, std::string("/home/ada/Downloads"));
        QCOMPARE(rows.back().path, trash);
        QCOMPARE(rows.back().deltaBytes, 5 * MB);
        // The largest row left is Downloads, 200 MB of the event's 1.30 GB.
        QCOMPARE(GrowthStripRules::fallbackHeadline(shown, 1'300 * MB),
                 std::string("Largest in /home/ada/Downloads"));
        QCOMPARE(GrowthStripRules::ofText(shown, 1'300 * MB), std::string("230.0 MB of 1.30 GB"));
        QCOMPARE(GrowthStripRules::reclaimNote(setAside),
                 std::string("1.07 GB moved to the Trash by a reclaim, not growth"));

        // The run put back out of the Trash: nothing of it is set aside.
        auto undone = history;
        undone[0].planId = "7F000000-0000-4000-8000-000000000001";
        ReclaimLedgerEntry putBack;
        putBack.planId = undone[0].planId;
        putBack.restoredPaths = {"/home/ada/Videos/talk.webm"};
        const auto back =
            GrowthStripRules::settingAsideReclaims(stored, undone, setAside, {{putBack.planId, putBack}});
        QCOMPARE(setAside, std::int64_t(0));
        QCOMPARE(*back, stored);

        // Without runs in the window nothing changes and there is no note.
        const auto plain = GrowthStripRules::settingAsideReclaims(stored, {history[1], history[2]}, setAside);
        QCOMPARE(setAside, std::int64_t(0));
        QCOMPARE(*plain, stored);
        QCOMPARE(GrowthStripRules::reclaimNote(setAside), std::string());
        QVERIFY(!GrowthStripRules::settingAsideReclaims(std::nullopt, history, setAside).has_value());
    }

    void attributionTurningCompleteAsksAgain() {
        // The key moves with the state and the stored attribution, so a
        // headline loaded while pending no longer counts.
        GrowthEvent event;
        event.id = 7;
        event.deltaBytes = 2 * GB;
        const std::string pending = GrowthExplainSubject::forEvent(event).key();
        auto a = attribution({GB});
        a.rows[0].path = HomeFolder::path() + "/Movies";
        event.attributionState = AttributionState::complete;
        event.attributionJSON = a.jsonString();
        const std::string complete = GrowthExplainSubject::forEvent(event).key();
        QVERIFY(pending != complete);
        QCOMPARE(GrowthStripRules::headline(std::string("Old"), pending, complete, event.attribution(),
                                            event.deltaBytes),
                 std::string("Mostly ~/Movies"));
    }
};

}  // namespace velmora::test

#include "GrowthStripRulesTests.moc"

VELMORA_APP_TEST("GrowthStripRules", velmora::test::GrowthStripRulesTests)
