// The rules the tray panel draws, as tables: the footer's update note, the
// meter's widths and its texts, the legend's names, the mini meter, the scan
// statuses, the time left and the percent figure.
#include <cmath>
#include <limits>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Shell/TrayPanel/MenuBarPanelData.hpp"
#include "Shell/TrayPanel/MenuBarPanelRules.hpp"

namespace velmora::test {

using Rules = MenuBarPanelRules;

class MenuBarPanelRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theUpdateNoteForEveryPhase() {
        const std::vector<std::pair<AppUpdatePhase, std::string>> cases{
            {AppUpdatePhase::downloading("2.0"), "Downloading"},
            {AppUpdatePhase::failed("x"), "Could not check"},
            {AppUpdatePhase::checking(), "Checking"},
            {AppUpdatePhase::upToDate(), "Up to date"},
            {AppUpdatePhase::available("2.0"), "1.4.0"},
            {AppUpdatePhase::ready("2.0"), "1.4.0"},
            {AppUpdatePhase::idle(), "1.4.0"},
        };
        for (const auto& [phase, note] : cases) QCOMPARE(Rules::updateNote(phase, "1.4.0"), note);
        MenuBarPanelData data;
        data.appVersion = "1.4.0";
        data.update = AppUpdatePhase::checking();
        // A build that cannot update itself has no row, whatever the phase.
        QVERIFY(!Rules::footerUpdateNote(data));
        data.updatesAvailable = true;
        QCOMPARE(Rules::footerUpdateNote(data), std::optional<std::string>("Checking"));
    }

    void theMeterWidths() {
        const double W = 292;
        // Before the first capacity read the meter draws nothing.
        QCOMPARE(Rules::meterFill(0, 0, W), 0.0);
        QCOMPARE(Rules::plainFillWidth(0, 0, W), 0.0);
        QCOMPARE(Rules::meterValue(std::nullopt, std::nullopt), std::string("- used"));
        // df's Use% of used and free: 820 of 1000, and 821 of 1000 rounded up.
        QCOMPARE(Rules::meterValue(820, 180), std::string("82% used"));
        QCOMPARE(Rules::meterValue(821, 179), std::string("83% used"));
        // Nothing free fills the whole width.
        QCOMPARE(Rules::meterFill(1500, 0, W), W);
        QCOMPARE(Rules::plainFillWidth(1500, 0, W), W);
        // A tiny used share still shows: df rounds it up to 1 %, 4 wide plain,
        // 1 wide per segment.
        QCOMPARE(Rules::plainFillWidth(1, 1'000'000'000'000, W), 4.0);
        QCOMPARE(Rules::segmentWidth(1, 1000, 1'000'000'000'000, W), 1.0);
        // The segments split the used fill: half of 50 % of the width each.
        QCOMPARE(Rules::segmentWidth(250, 500, 500, W), W / 4 - 1.5);
    }

    void legendNamesAndTooltips() {
        QCOMPARE(Rules::shortName(std::nullopt), std::string("Not scanned"));
        QCOMPARE(Rules::shortName(Category::devCache), std::string("Dev caches"));
        QCOMPARE(Rules::shortName(Category::media), Categories::displayName(Category::media));
        QCOMPARE(Rules::segmentLabel(std::nullopt, 3'400'000'000), std::string("Not in this scan 3.40 GB"));
        QCOMPARE(Rules::segmentLabel(Category::devCache, 12'000'000'000),
                 Categories::displayName(Category::devCache) + " 12.00 GB");
    }

    void theMiniMeter() {
        const double W = 292;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        struct Case {
            const char* name;
            std::int64_t unused;
            std::optional<std::int64_t> used;
            double width;
        };
        const std::vector<Case> cases{
            {"unused above used: full", 900, 600, W},
            {"a tiny share: a 4-point stub", 1, 1'000'000'000'000, 4},
            {"nothing unused: none", 0, 600, 0},
            {"no used figure: the empty track", 500, std::nullopt, 0},
            {"used 0: the empty track", 500, 0, 0},
            {"used below 0: the empty track", 500, -5, 0},
            {"half", 300, 600, W / 2},
        };
        for (const auto& c : cases) {
            QVERIFY2(Rules::miniMeterWidth(Rules::unusedFraction(c.unused, c.used), W) == c.width, c.name);
        }
        QCOMPARE(Rules::miniMeterWidth(nan, W), 0.0);
    }

    void theScanStatuses() {
        const Date now{std::chrono::seconds(1'800'000'000)};
        QCOMPARE(Rules::idleStatus(std::nullopt, now), std::string("Last scan unknown"));
        QCOMPARE(Rules::idleStatus(now - std::chrono::minutes(12), now), std::string("Last scan 12 min ago"));
        QCOMPARE(Rules::finishedStatus(1'234'567), std::string("Scanned 1.2M files"));
        QCOMPARE(Rules::finishedHelp(1'234'567), std::string("Scan complete: 1,234,567 files indexed"));
        QCOMPARE(Rules::reviewHelp(0), std::string("0 cache locations their tools rebuild"));
        // One of a kind reads in the singular.
        QCOMPARE(Rules::finishedStatus(1), std::string("Scanned 1 file"));
        QCOMPARE(Rules::finishedHelp(1), std::string("Scan complete: 1 file indexed"));
        QCOMPARE(Rules::reviewHelp(1), std::string("1 cache location its tool rebuilds"));
    }

    void theTimeLeft() {
        QCOMPARE(Rules::timeLeftText(true, "Quick scan", 180.0), std::string("Almost done"));
        QCOMPARE(Rules::timeLeftText(false, "Quick scan", std::nullopt),
                 std::string("Quick scan, estimating time"));
        QCOMPARE(Rules::timeLeftText(false, "Quick scan", 180.0), std::string("About 3 min left"));
    }

    void thePercentRoundsDown() {
        const std::vector<std::pair<double, std::string>> cases{
            {0.999, "99%"},
            {1.0, "100%"},
            {0.0, "0%"},
            {0.425, "42%"},
            {std::numeric_limits<double>::quiet_NaN(), "0%"},
            {std::numeric_limits<double>::infinity(), "0%"},
        };
        for (const auto& [fraction, text] : cases) QCOMPARE(Rules::percentText(fraction), text);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MenuBarPanelRules", velmora::test::MenuBarPanelRulesTests)

#include "MenuBarPanelRulesTests.moc"
