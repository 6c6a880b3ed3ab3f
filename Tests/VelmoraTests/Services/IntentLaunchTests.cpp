// Whether a launch is a background intent launch, as a table, and the check
// after the grace period: the main window shows only when no intent arrived
// and the user was shown no window; nothing is scheduled for other launches.
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Services/Intents/IntentLaunch.hpp"
#include "Services/Intents/VelmoraShortcuts.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora::test {

// Checks how a launch is judged to be a background intent launch and what the delayed check then
// does with the main window. The tests feed arguments and flags into the static state of
// IntentLaunch, move a test clock by hand, and read the count of shown windows from a recording
// host. Because IntentLaunch, WatchWindowing and AppPresence are shared by the whole process, init
// and cleanup set and undo them around each test. The last test covers the table of shortcuts and
// the bus names derived from an app id.
class IntentLaunchTests : public QObject {
    Q_OBJECT

    RecordingWindowHost host_;
    TestClock clock_;

private Q_SLOTS:
    void init() {
        // A fresh host puts the count of shown windows back to zero. The clock is not replaced, so
        // its time runs on from test to test; each test advances it relative to its own detect
        // call.
        host_ = RecordingWindowHost{};
        IntentLaunch::reset();
        IntentLaunch::schedule = clock_.schedule();
        WatchWindowing::shared().setWindowHost(&host_);
    }
    void cleanup() {
        IntentLaunch::reset();
        IntentLaunch::schedule = nullptr;
        IntentLaunch::arguments.clear();
        // WatchWindowing holds a plain pointer to a member of this object, so it is taken back
        // before the object can go away.
        WatchWindowing::shared().setWindowHost(nullptr);
        AppPresence::shared().setActivationPolicy(AppPresence::Policy::regular);
    }

    void detectAsATable() {
        struct Case {
            const char* name;
            std::vector<std::string> arguments;
            bool wasActive;
            bool watchLaunch;
            bool background;
        };
        const std::vector<Case> cases{
            {"activated by the bus", {"--dbus-activated"}, false, false, true},
            {"with --watch", {"--dbus-activated", "--watch"}, false, false, false},
            {"with --mcp-bridge", {"--dbus-activated", "--mcp-bridge"}, false, false, false},
            {"while active", {"--dbus-activated"}, true, false, false},
            {"a watch launch", {"--dbus-activated"}, false, true, false},
            {"a plain start", {}, false, false, false},
        };
        for (const auto& c : cases) {
            IntentLaunch::reset();
            IntentLaunch::arguments = c.arguments;
            // The return value, the stored flag and the pending check must agree in each row: the
            // first row gives true three times, the others false three times. The row's name is
            // the failure message, since the loop hides which case was running.
            QVERIFY2(IntentLaunch::detect(c.wasActive, c.watchLaunch) == c.background, c.name);
            QVERIFY2(IntentLaunch::launchedInBackground == c.background, c.name);
            QVERIFY2(IntentLaunch::checkPending() == c.background, c.name);
        }
    }

    void noCallWithinFiveSecondsShowsTheMainWindow() {
        IntentLaunch::arguments = {"--dbus-activated"};
        QVERIFY(IntentLaunch::detect(false, false));
        // 4999 ms is the last moment before the grace period ends; the single millisecond that
        // follows reaches 5000 and must show the window exactly once.
        clock_.advance(std::chrono::milliseconds(4999));
        QCOMPARE(host_.shown, 0);
        clock_.advance(std::chrono::milliseconds(1));
        QCOMPARE(host_.shown, 1);
    }

    void aCallWithinFiveSecondsKeepsItHidden() {
        IntentLaunch::arguments = {"--dbus-activated"};
        QVERIFY(IntentLaunch::detect(false, false));
        clock_.advance(std::chrono::seconds(2));
        IntentLaunch::actionArrived = true;
        // The clock now stands 7 s after detect, well past the 5 s check, so a count of zero means
        // the check was passed over and not merely still to come.
        clock_.advance(std::chrono::seconds(5));
        QCOMPARE(host_.shown, 0);
    }

    void theIntentsTable() {
        const auto list = VelmoraShortcuts::appShortcuts(PlatformWords::macOS());
        QCOMPARE(list.size(), std::size_t(4));
        std::vector<std::string> names;
        for (const auto& s : list) names.push_back(std::string(ShortcutActions::rawValue(s.action)));
        QCOMPARE(names, (std::vector<std::string>{"freeSpace", "whatGrew", "devCaches", "startScan"}));
        QCOMPARE(list[3].phrases[1], std::string("Scan my Mac with ${applicationName}"));
        QCOMPARE(VelmoraShortcuts::appShortcuts()[3].phrases[1],
                 std::string("Scan my computer with ${applicationName}"));
        QCOMPARE(VelmoraShortcuts::busPath("app.velmora.Velmora"), std::string("/app/velmora/Velmora"));
        QCOMPARE(VelmoraShortcuts::busInterface("app.velmora.Velmora"),
                 std::string("app.velmora.Velmora.Shortcuts"));
        QVERIFY(VelmoraShortcuts::forMethod("WhatGrew")->action == ShortcutAction::whatGrew);
        // An unknown method name gives a null pointer, so callers have to test the result before
        // reading its action.
        QVERIFY(VelmoraShortcuts::forMethod("Nonsense") == nullptr);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("IntentLaunch", velmora::test::IntentLaunchTests)

#include "IntentLaunchTests.moc"
