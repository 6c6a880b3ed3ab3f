// The Disk watch settings tab's side in C++ on a real disk watch over a
// temporary index and defaults file: the threshold fields' commits (locale
// grouping, clamps and steps, saturation of any count of digits, text that is
// no whole number, an unchanged number writing nothing, a fractional floor
// kept by a growth commit), the background row's pill over a real login item
// in a temporary folder, the tray switch, the texts in both tables of words,
// and the reads each time the tab is shown.
#include <fstream>
#include <sstream>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Settings/WatchSettingsModel.hpp"
#include "Features/Settings/WatchSettingsRules.hpp"
#include "Gigabytes.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"
#include "Services/Watch/MenuBarPreference.hpp"

namespace velmora::test {

namespace {

using Field = WatchSettingsRules::Field;
using Status = LoginItemManager::Status;

// Opens in binary mode so that two readings compare byte for byte. A file that cannot be opened
// gives an empty string and no error.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fixed locale, so that "1,500" is read as fifteen hundred and 1000 is shown as "1,000" whatever
// the machine's own locale is.
QLocale english() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// A tab over the world's watch, in English.
struct Tab {
    // The model gets a plain pointer to the world's state and does not own it. The tests therefore
    // declare the world before the tab, so that the tab is destroyed first.
    explicit Tab(DiskWatchWorld& world) {
        model.setLocale(english());
        model.setAppState(world.state.get());
    }
    WatchSettingsModel model;
};

// Only builds paths and creates nothing on disk. Two managers made from the same folder look at
// the same autostart entry, which lets a test register an item behind the tab's back.
LoginItemManager::Place placeIn(const std::filesystem::path& folder) {
    LoginItemManager::Place place;
    place.autostartFolder = folder / "autostart";
    place.executable = (folder / "bin" / "Velmora").string();
    place.appId = "app.velmora.Velmora";
    return place;
}

}  // namespace

// Qt Test runs each private slot as a test of its own. The slots that need a watch build a new
// world inside, so no stored setting passes from one slot to the next.
class WatchSettingsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row commits typed text to one field, then checks both the bytes stored and the text the
    // field shows afterwards.
    void thresholdFieldsCommitThroughTheSettingsRules() {
        // Thirty digits do not fit in 64 bits, whose signed maximum has nineteen. Such a number
        // must end at the limit on its side and neither wrap round nor be refused as text.
        const std::string digits30(30, '9');
        const struct {
            Field field;
            std::string typed;
            std::int64_t stored;
            const char* shown;
        } cases[] = {
            {Field::floor, "0", 0, "0"},
            {Field::floor, "-3", 0, "0"},
            {Field::floor, "1,500", 1000 * GB, "1,000"},
            {Field::floor, " 7 ", 7 * GB, "7"},
            {Field::floor, "99999999999", 1000 * GB, "1,000"},
            {Field::floor, "-99999999999", 0, "0"},
            {Field::floor, digits30, 1000 * GB, "1,000"},
            {Field::floor, "-" + digits30, 0, "0"},
            {Field::growth, "0", 5 * GB, "5"},
            {Field::growth, "1", 5 * GB, "5"},
            {Field::growth, "2", 5 * GB, "5"},
            {Field::growth, "7", 5 * GB, "5"},
            {Field::growth, "8", 10 * GB, "10"},
            {Field::growth, "13", 15 * GB, "15"},
            {Field::growth, "600", 500 * GB, "500"},
            {Field::growth, "99999999999", 500 * GB, "500"},
            {Field::growth, "-99999999999", 5 * GB, "5"},
            {Field::growth, "1," + digits30, 500 * GB, "500"},
            {Field::growth, "-" + digits30, 5 * GB, "5"},
        };
        // A new world for each row: with a shared one, a value left by the row before could make a
        // commit that writes nothing look right, as many rows expect the same 5 GB.
        for (const auto& test : cases) {
            DiskWatchWorld w;
            Tab tab(w);
            const auto name = test.typed.c_str();
            if (test.field == Field::floor) {
                tab.model.commitFloor(QString::fromStdString(test.typed));
                // The floor is held between 0 and 1000 GB with no steps: 7 stays 7, 1,500 becomes
                // 1000 and -3 becomes 0.
                QVERIFY2(w.watch().settings().freeFloorBytes() == test.stored, name);
                // The text is read back after the commit, so the field must show the number that
                // was stored and not the one typed.
                QVERIFY2(tab.model.floorText() == QString::fromUtf8(test.shown), name);
            } else {
                tab.model.commitGrowth(QString::fromStdString(test.typed));
                // Growth goes to the nearest step of 5 GB, between 5 and 500: 7 goes down to 5, 8
                // up to 10 and 13 up to 15. The lower limit matters for 2, whose nearest step
                // would be 0.
                QVERIFY2(w.watch().settings().growthThresholdBytes() == test.stored, name);
                QVERIFY2(tab.model.growthText() == QString::fromUtf8(test.shown), name);
            }
        }
    }

    void noWholeNumberOrTheStoredOneWritesNothing() {
        DiskWatchWorld w;
        Tab tab(w);
        // Stores a known floor first, so that the second commit of 25 below is a commit of an
        // unchanged number.
        tab.model.commitFloor(QStringLiteral("25"));
        const auto& file = w.files.defaults().file();
        // Keeps the file's bytes as well as the settings, because a needless write could change
        // the file while the settings still compare equal.
        const std::string before = fileText(file);
        const auto settings = w.watch().settings();
        // Spaces around a number are accepted (" 7 " above), but a space inside it is not. "25.0"
        // is refused although it equals the stored floor, as any decimal part makes the text no
        // whole number.
        for (const char* typed : {"12a", "", "1.5", "--3", "25.0", "2 5"}) {
            tab.model.commitFloor(QString::fromUtf8(typed));
            tab.model.commitGrowth(QString::fromUtf8(typed));
        }
        // The stored whole numbers (the growth default is 30 GB).
        tab.model.commitFloor(QStringLiteral("25"));
        tab.model.commitGrowth(QStringLiteral("30"));
        QVERIFY(w.watch().settings() == settings);
        QCOMPARE(fileText(file), before);
    }

    void aFractionalFloorSurvivesAGrowthCommit() {
        DiskWatchWorld w;
        Tab tab(w);
        auto settings = w.watch().settings();
        // The floor field takes whole numbers only, so a floor of 20.5 GB has to be stored through
        // the watch itself.
        settings.setFreeFloorBytes(20'500'000'000);
        w.watch().storeSettings(settings);
        QCOMPARE(tab.model.floorText(), QStringLiteral("20"));
        // The growth commit must change growth alone. If it also wrote the floor back from the
        // text shown, "20", the half gigabyte would be lost.
        tab.model.commitGrowth(QStringLiteral("40"));
        QCOMPARE(w.watch().settings().growthThresholdBytes(), 40 * GB);
        QCOMPARE(w.watch().settings().freeFloorBytes(), std::int64_t(20'500'000'000));
        // The typed 20 equals the text shown but not the stored 20.5 GB, so it counts as a change
        // and is written. The comparison must be made on the stored bytes, not on the text.
        tab.model.commitFloor(QStringLiteral("20"));
        QCOMPARE(w.watch().settings().freeFloorBytes(), 20 * GB);
    }

    // Walks one tab through on, off and a failed attempt to turn on, with a login item that writes
    // into a temporary folder. The steps depend on each other, since the failure needs the folder
    // left by the first step out of the way.
    void theBackgroundRowShowsTheLoginItem() {
        TempDir config;
        DiskWatchWorld w;
        auto& watch = w.watch();
        // The watch takes ownership of this manager. It is put in place before the tab is built,
        // so that the tab works on the temporary folder from its first read.
        watch.useLoginItem(std::make_unique<LoginItemManager>(placeIn(config.path())));
        Tab tab(w);
        // A null variant stands for no pill at all, as distinct from a pill with empty text.
        QVERIFY(tab.model.backgroundPill().isNull());
        QSignalSpy changes(&tab.model, &WatchSettingsModel::changed);
        tab.model.setBackground(true);
        QVERIFY(tab.model.backgroundOn());
        // Asks for at least one signal, not an exact number, so the model is free to report the
        // switch and the status separately.
        QVERIFY(changes.count() > 0);
        auto pill = tab.model.backgroundPill().toMap();
        QCOMPARE(pill.value(QStringLiteral("text")).toString(), QStringLiteral("On at login"));
        QCOMPARE(pill.value(QStringLiteral("tone")).toString(), QStringLiteral("ok"));
        QCOMPARE(pill.value(QStringLiteral("help")).toString(), QStringLiteral("Login item status"));
        QVERIFY(tab.model.approvalLine().isEmpty());
        // Off with no error: no pill.
        tab.model.setBackground(false);
        QVERIFY(!tab.model.backgroundOn() && tab.model.backgroundPill().isNull());

        // A plain file where the autostart folder should be: the switch is off again.
        std::filesystem::remove_all(config.path() / "autostart");
        // The folder has to go first, because a file cannot be opened for writing where a folder
        // stands. The unnamed stream closes at the end of this statement, so the file is complete
        // before the switch is tried.
        std::ofstream(config.path() / "autostart") << "not a folder";
        tab.model.setBackground(true);
        // A failed registration leaves the switch off, yet the pill stays to tell why. That sets
        // it apart from the plain off state above, which has no pill.
        QVERIFY(!tab.model.backgroundOn());
        pill = tab.model.backgroundPill().toMap();
        QCOMPARE(pill.value(QStringLiteral("text")).toString(), QStringLiteral("Could not turn on"));
        QCOMPARE(pill.value(QStringLiteral("tone")).toString(), QStringLiteral("danger"));
        QCOMPARE(pill.value(QStringLiteral("symbol")).toString(), QStringLiteral("exclamationmark"));
        // Compared with the manager's own last error and not with fixed words, since the message
        // may come from the system. The error must be set here, as it is read without a check.
        QCOMPARE(pill.value(QStringLiteral("help")).toString(),
                 QString::fromStdString(*watch.loginItem().lastError()));
    }

    // The stored preference says on while no autostart entry exists. The pill must follow the real
    // status and read "Off", not repeat the preference.
    void onWhileNotRegisteredReadsOff() {
        TempDir config;
        DiskWatchWorld w(
            [](DiskWatchWorld& world) { world.files.set("velmora.watch.backgroundEnabled", true); });
        w.watch().useLoginItem(std::make_unique<LoginItemManager>(placeIn(config.path())));
        Tab tab(w);
        const auto pill = tab.model.backgroundPill().toMap();
        QCOMPARE(pill.value(QStringLiteral("text")).toString(), QStringLiteral("Off"));
        QCOMPARE(pill.value(QStringLiteral("tone")).toString(), QStringLiteral("grey"));
        QCOMPARE(pill.value(QStringLiteral("help")).toString(), QStringLiteral("Login item status"));
    }

    // Calls the rules directly with chosen values, which reaches statuses such as requiresApproval
    // that the autostart folder in the other tests does not produce.
    void thePillAndTheApprovalLineByStatus() {
        const struct {
            bool on;
            Status status;
            std::optional<std::string> error;
            std::optional<WatchSettingsRules::Pill> pill;
            bool approval;
        } cases[] = {
            {true, Status::enabled, std::nullopt,
             WatchSettingsRules::Pill{"On at login", "ok", "", "Login item status"}, false},
            {true, Status::requiresApproval, std::nullopt,
             WatchSettingsRules::Pill{"Needs approval", "warn", "", "Login item status"}, true},
            {true, Status::notRegistered, std::nullopt,
             WatchSettingsRules::Pill{"Off", "grey", "", "Login item status"}, false},
            {true, Status::notFound, std::string("No such file"),
             WatchSettingsRules::Pill{"Unavailable", "danger", "", "No such file"}, false},
            {false, Status::notFound, std::string("No such file"),
             WatchSettingsRules::Pill{"Could not turn on", "danger", "exclamationmark", "No such file"},
             false},
            {false, Status::requiresApproval, std::nullopt, std::nullopt, false},
        };
        for (const auto& test : cases) {
            // The same status and error give different pills by the switch: notFound with an error
            // is "Unavailable" when on and "Could not turn on" when off. Off without an error
            // gives none, even while approval is pending.
            QVERIFY(WatchSettingsRules::backgroundPill(test.on, test.status, test.error) == test.pill);
            // The macOS words are passed in, so this line is tested on any system. It appears only
            // when the switch is on and the status is requiresApproval.
            QCOMPARE(WatchSettingsRules::approvalLine(test.on, test.status, PlatformWords::macOS()),
                     std::string(test.approval ? "Approve Velmora in Login Items" : ""));
            // An autostart entry needs no approval: Linux shows no line.
            QCOMPARE(WatchSettingsRules::approvalLine(test.on, test.status), std::string());
        }
    }

    void theTraySwitchStoresOnlyThePreference() {
        DiskWatchWorld w;
        // Built over the world's own defaults, so that the checks below can look for the stored
        // key in the same file.
        MenuBarPreference preference(w.files.defaults());
        Tab tab(w);
        tab.model.setPreference(preference);
        QVERIFY(tab.model.trayShown());
        const auto settings = w.watch().settings();
        QSignalSpy changes(&tab.model, &WatchSettingsModel::changed);
        tab.model.setTrayShown(false);
        QVERIFY(!tab.model.trayShown());
        // One flip of the switch must give exactly one signal.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.files.defaults().flag("velmora.menuBar.show"), false);
        // Looks for the key itself, so that a stored false is told apart from a value that was
        // never written.
        QVERIFY(w.files.defaults().contains("velmora.menuBar.show"));
        QVERIFY(w.watch().settings() == settings);
        // Hiding the tray item must leave the watch alone: neither its settings nor the background
        // preference may be written along the way.
        QVERIFY(!w.files.defaults().contains("velmora.watch.backgroundEnabled"));
    }

    void showingTheTabReadsTheLoginItemAndThePermission() {
        TempDir config;
        DiskWatchWorld w;
        w.watch().useLoginItem(std::make_unique<LoginItemManager>(placeIn(config.path())));
        Tab tab(w);
        // Taken as a starting count, because building the world and the tab may already have
        // asked. The checks below look at the difference only.
        const int asks = w.notifications->serverAsks;
        // Registered behind the tab's back: seen once the tab is shown.
        LoginItemManager other(placeIn(config.path()));
        QVERIFY(other.registerItem());
        // The watch's manager still gives the status it read earlier, although the entry is now on
        // disk. Only showing the tab makes it read again.
        QCOMPARE(w.watch().loginItem().status(), Status::notRegistered);
        tab.model.setShown(true);
        QCOMPARE(w.watch().loginItem().status(), Status::enabled);
        QCOMPARE(w.notifications->serverAsks, asks + 1);
        // Hidden first, so that the next call is a real change from hidden to shown. Two showings
        // make two asks in all.
        tab.model.setShown(false);
        tab.model.setShown(true);
        QCOMPARE(w.notifications->serverAsks, asks + 2);
    }

    // No notification service answers: the notifications row says so, until
    // one answers again when the tab is shown.
    void theNotificationsRowSaysWhenNoServiceAnswers() {
        DiskWatchWorld w;
        Tab tab(w);
        QCOMPARE(tab.model.serverMissingLine(), QString());
        QSignalSpy changed(&tab.model, &WatchSettingsModel::changed);
        // The service falls silent after the tab was built, so the line can only appear once
        // showing the tab asks again.
        w.notifications->answers = false;
        tab.model.setShown(true);
        QCOMPARE(tab.model.serverMissingLine(),
                 QStringLiteral("No notification service answers: notices show in Velmora's window."));
        // The signal is needed as well as the new text, since whoever displays the line learns of
        // the change through it.
        QVERIFY(!changed.isEmpty());
        w.notifications->answers = true;
        tab.model.setShown(false);
        tab.model.setShown(true);
        QCOMPARE(tab.model.serverMissingLine(), QString());
    }

    // Calls without a table of words use the default one, with tray and Ctrl, and the macOS table
    // is passed by hand, so one run covers both. Most checks pin only the parts that differ
    // between systems.
    void theTextsNameThisSystem() {
        const auto mac = PlatformWords::macOS();
        QVERIFY(
            WatchSettingsRules::headerInfo().starts_with("Velmora measures the system disk the way the file "
                                                         "manager does (used = total minus available)."));
        QVERIFY(WatchSettingsRules::headerInfo(mac).starts_with(
            "Velmora measures the startup disk the way Finder does (used = total minus available)."));
        QCOMPARE(WatchSettingsRules::trayTitle(), std::string("Show in tray"));
        QCOMPARE(WatchSettingsRules::trayTitle(mac), std::string("Show in menu bar"));
        const auto tray = WatchSettingsRules::trayInfo();
        QVERIFY(
            tray.find("one click away in the tray. While it is on, closing the window keeps Velmora running "
                      "in the tray; quit from there.\n\nCtrl+W hides Velmora to the tray. Ctrl+Q quits.") !=
            std::string::npos);
        // A text built from the wrong table could still contain the sentences above, so the macOS
        // term is also ruled out.
        QVERIFY(tray.find("menu bar") == std::string::npos);
        QVERIFY(
            WatchSettingsRules::trayInfo(mac).find("Cmd+Q always hides Velmora to the menu bar. Option Cmd+Q "
                                                   "quits.") != std::string::npos);
        QCOMPARE(
            WatchSettingsRules::notificationsInfo(),
            std::string("Posts a notification when an alert opens, and when a scan finishes while Velmora is "
                        "in the background. Events are recorded either way."));
        QVERIFY(WatchSettingsRules::notificationsInfo(mac).find("macOS asks for permission") !=
                std::string::npos);
        // The argument decides whether the text mentions a tray item. With false, the same opening
        // goes straight on to "with no window".
        QVERIFY(WatchSettingsRules::backgroundInfo(true).starts_with(
            "Opens Velmora at login as a tray item with no window, so alerts arrive"));
        QVERIFY(WatchSettingsRules::backgroundInfo(false).starts_with(
            "Opens Velmora at login with no window, so"));
        QVERIFY(WatchSettingsRules::backgroundInfo(true).ends_with(
            "Needs an installed Velmora, not one run from a build folder."));
        QVERIFY(WatchSettingsRules::backgroundInfo(true, mac).find("/Applications") != std::string::npos);
    }
};

}  // namespace velmora::test

// Stands outside the namespace, hence the full name. The moc file is included at the end because
// the class with Q_OBJECT is defined in this .cpp and not in a header.
VELMORA_APP_TEST("WatchSettings", velmora::test::WatchSettingsTests)
#include "WatchSettingsTests.moc"
