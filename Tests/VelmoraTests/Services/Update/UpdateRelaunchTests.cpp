// The hidden relaunch after an idle install: which marks make a launch
// hidden, and that both marks are gone after every launch.
#include <chrono>
#include <string>

#include <QTest>

#include <nlohmann/json.hpp>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Services/Update/UpdateRelaunch.hpp"

namespace velmora::test {

namespace {

// Checks which stored marks make a launch hidden, using a fixed launch time so that the age of a
// mark is exact. Each test writes a date and a build into temporary defaults, calls detect with
// "7" as the running build, and then looks at the result and at what is left in the defaults. The
// outcome also lands in a static flag, which the table test sets beforehand and clears afterwards.
const Date launchTime = Date{std::chrono::seconds{1'800'000'000}};

}  // namespace

class UpdateRelaunchTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aRelaunchIsHiddenOnlyRightAfterAnotherBuildInstalled_data() {
        QTest::addColumn<int>("markedSecondsAgo");  // < -1000: no date
        QTest::addColumn<QString>("build");         // "": none; "#": a number, not a text
        QTest::addColumn<bool>("hidden");
        // The limit is inclusive: 300 s still hides the launch, 301 s no longer does.
        QTest::newRow("300 s after another build") << 300 << QStringLiteral("6") << true;
        QTest::newRow("at once") << 0 << QStringLiteral("6") << true;
        QTest::newRow("301 s") << 301 << QStringLiteral("6") << false;
        QTest::newRow("the same build") << 10 << QStringLiteral("7") << false;
        QTest::newRow("a mark in the future") << -1 << QStringLiteral("6") << false;
        QTest::newRow("no build") << 10 << QString() << false;
        QTest::newRow("a build that is no text") << 10 << QStringLiteral("#") << false;
        QTest::newRow("no date") << -2000 << QStringLiteral("6") << false;
    }
    void aRelaunchIsHiddenOnlyRightAfterAnotherBuildInstalled() {
        QFETCH(int, markedSecondsAgo);
        QFETCH(QString, build);
        QFETCH(bool, hidden);
        TempDefaults defaults;
        const auto now = launchTime;
        if (markedSecondsAgo > -1000) {
            // A negative age puts the mark ahead of the launch: -1 gives now + 1 s. Only values of
            // -1000 and below mean that no date is written.
            defaults.defaults().setDate(UpdateRelaunch::hiddenAtKey, std::chrono::time_point_cast<std::chrono::milliseconds>(
                                                                         now - std::chrono::seconds(markedSecondsAgo)));
        }
        if (build == QStringLiteral("#")) {
            // The same 6 that is accepted as text, stored as a number, so the type alone decides
            // the row.
            defaults.set(UpdateRelaunch::hiddenBuildKey, 6);
        } else if (!build.isEmpty()) {
            defaults.set(UpdateRelaunch::hiddenBuildKey, build.toStdString());
        }
        // Starts at the opposite of the expected value, so detect has to write the flag in both
        // directions; a detect that only ever set it to true would fail the false rows.
        UpdateRelaunch::launchedHidden = !hidden;
        QCOMPARE(UpdateRelaunch::detect(defaults.defaults(), now, "7"), hidden);
        QCOMPARE(UpdateRelaunch::launchedHidden, hidden);
        QVERIFY(!defaults.defaults().contains(UpdateRelaunch::hiddenAtKey));
        QVERIFY(!defaults.defaults().contains(UpdateRelaunch::hiddenBuildKey));
        UpdateRelaunch::launchedHidden = false;
    }

    void aDateWrittenAsTextIsNoMark() {
        TempDefaults defaults;
        // The moment and the build would hide the launch if the date were stored as a date: its
        // age is 0 s and 6 differs from 7. Only its form as text rules it out, and the mark must
        // still be removed.
        defaults.set(UpdateRelaunch::hiddenAtKey, UserDefaults::dateText(std::chrono::time_point_cast<std::chrono::milliseconds>(launchTime)));
        defaults.set(UpdateRelaunch::hiddenBuildKey, "6");
        QVERIFY(!UpdateRelaunch::detect(defaults.defaults(), launchTime, "7"));
        QVERIFY(!defaults.defaults().contains(UpdateRelaunch::hiddenAtKey));
        // Linux builds carry no build number.
        QCOMPARE(UpdateRelaunch::currentBuild(), std::string("0"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("UpdateRelaunch", velmora::test::UpdateRelaunchTests)

#include "UpdateRelaunchTests.moc"
