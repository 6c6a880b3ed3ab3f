// The application's command list: its order, titles and keys, which entries
// show with and without a tray, the tray menu made from the same list, and
// that hidden or disabled entries never run.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Platform/TrayIcon.hpp"
#include "Shell/Commands/AppCommands.hpp"

namespace velmora::test {

namespace {

using Ids = AppCommands::Ids;
using Placement = AppCommands::Placement;

// A list wired as the application wires it, each action recorded by its id.
struct World {
    // Both the hide and the close entry get an action whatever the tray flag is, so when one of
    // them is missing from the list or refuses to run, the flag is the reason and not a lacking
    // action. The actions capture this, so a World has to stay where it was built.
    explicit World(bool tray, const PlatformWords& words = PlatformWords::system()) : commands(tray, words) {
        for (const char* id : {Ids::openPanel, Ids::settings, Ids::hideToTray, Ids::closeWindow, Ids::quit}) {
            commands.setAction(id, [this, id] { ran << QString::fromLatin1(id); });
        }
        // About has no action to set: it arrives as a signal, and is recorded in the same list so
        // that one comparison covers both ways of running.
        QObject::connect(&commands, &AppCommands::aboutRequested, [this] { ran << QStringLiteral("about"); });
    }
    // Kept apart from the constructor because an entry without an action stays out of the list; a
    // test can look at the list before this call and after it.
    void wireOwners() {
        for (const char* id : {Ids::welcomeGuide, Ids::checkForUpdates, Ids::whatsNew, Ids::reportProblem,
                               Ids::sendFeedback}) {
            commands.setAction(id, [this, id] { ran << QString::fromLatin1(id); });
        }
    }
    AppCommands commands;
    QStringList ran;
};

// "title|key" per entry, "---" for each line between groups.
QStringList described(const std::vector<AppCommands::Entry>& entries) {
    QStringList out;
    for (const auto& entry : entries) {
        // A line belongs to the entry below it, so Settings with a line gives two items, "---" and
        // then "Settings…|Ctrl+,".
        if (entry.separatorBefore) out << QStringLiteral("---");
        out << entry.title + QLatin1Char('|') + entry.key;
    }
    return out;
}

// Writes a menu in the same form as the entries above, so the two can be compared directly. An
// action without a shortcut ends in a bare "|".
QStringList described(const QMenu& menu) {
    QStringList out;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            out << QStringLiteral("---");
        } else {
            // PortableText keeps the keys as "Ctrl+," on every platform and in every language; the
            // native form would differ.
            out << action->text() + QLatin1Char('|') + action->shortcut().toString(QKeySequence::PortableText);
        }
    }
    return out;
}

// Matches the whole text and gives null when no entry has it. Look an action up again after the
// list changes, since the menu may have been rebuilt and an older pointer may be gone.
QAction* actionNamed(const QMenu& menu, const QString& title) {
    for (QAction* action : menu.actions()) {
        if (action->text() == title) return action;
    }
    return nullptr;
}

}  // namespace

// Each test builds its own World, so the recorded runs start empty. Qt Test pairs a slot with the
// one of the same name ending in _data and runs it once per row.
class AppCommandsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowListInOrder_data() {
        QTest::addColumn<bool>("tray");
        QTest::addColumn<bool>("owners");
        QTest::addColumn<QStringList>("expected");
        // The part both wired rows share. It ends with a line, so the hide or close entry that
        // follows opens the last group.
        const QStringList head{QStringLiteral("About Velmora|"), QStringLiteral("Welcome Guide…|"),
                               QStringLiteral("Check for Updates…|"), QStringLiteral("What’s New|"),
                               QStringLiteral("---"), QStringLiteral("Settings…|Ctrl+,"), QStringLiteral("---"),
                               QStringLiteral("Report a Problem…|"), QStringLiteral("Send Feedback…|"),
                               QStringLiteral("---")};
        QTest::newRow("tray") << true << true
                              << (head + QStringList{QStringLiteral("Hide to Tray|Ctrl+W"),
                                                     QStringLiteral("Quit Velmora|Ctrl+Q")});
        QTest::newRow("no tray") << false << true
                                 << (head + QStringList{QStringLiteral("Close Window|Ctrl+W"),
                                                        QStringLiteral("Quit Velmora|Ctrl+Q")});
        // The guide, the updater and the problem-report form wire their entries later.
        QTest::newRow("owners not wired yet")
            << true << false
            << QStringList{QStringLiteral("About Velmora|"), QStringLiteral("---"), QStringLiteral("Settings…|Ctrl+,"),
                           QStringLiteral("---"), QStringLiteral("Hide to Tray|Ctrl+W"),
                           QStringLiteral("Quit Velmora|Ctrl+Q")};
    }
    void windowListInOrder() {
        QFETCH(bool, tray);
        QFETCH(bool, owners);
        QFETCH(QStringList, expected);
        World world(tray);
        if (owners) world.wireOwners();
        QCOMPARE(described(world.commands.entries(Placement::window)), expected);
        // QML reads the same entries.
        const auto forQml = world.commands.entriesForQml();
        // QCOMPARE needs the same type on both sides, hence the cast from the vector's size.
        QCOMPARE(forQml.size(), static_cast<qsizetype>(world.commands.entries(Placement::window).size()));
        const auto first = forQml.first().toMap();
        QCOMPARE(first.value(QStringLiteral("id")).toString(), QStringLiteral("about"));
        QCOMPARE(first.value(QStringLiteral("group")).toString(), QStringLiteral("about"));
    }

    void macWordsAreAdapted() {
        // Position 2 holds only while the owners are unwired: About, Settings, Hide, Quit. After
        // wireOwners() the update entry would stand there.
        QCOMPARE(World(true, PlatformWords::macOS()).commands.entries(Placement::window).at(2).title,
                 QStringLiteral("Hide to Menu Bar"));
        QCOMPARE(World(true).commands.entries(Placement::window).at(2).title, QStringLiteral("Hide to Tray"));
    }

    void trayMenuListsTheSameEntries_data() {
        QTest::addColumn<bool>("owners");
        QTest::newRow("every owner wired") << true;
        QTest::newRow("owners not wired yet") << false;
    }
    void trayMenuListsTheSameEntries() {
        QFETCH(bool, owners);
        World world(true);
        if (owners) world.wireOwners();
        // The callback answers whether a tray is available; the list's own tray flag is separate,
        // so a test sets both to agree. The tray is declared after the World and so is destroyed
        // before the list it is bound to.
        TrayIcon tray([] { return true; });
        world.commands.bindTray(tray);
        tray.setWanted(true);
        QVERIFY(tray.menu() != nullptr);
        // The panel's entry first, then the window's list as it is.
        const QStringList expected = QStringList{QStringLiteral("Open Velmora|"), QStringLiteral("---")} +
                                     described(world.commands.entries(Placement::window));
        QCOMPARE(described(*tray.menu()), expected);
        // An entry of the tray menu runs the list's command.
        actionNamed(*tray.menu(), QStringLiteral("Settings…"))->trigger();
        actionNamed(*tray.menu(), QStringLiteral("Open Velmora"))->trigger();
        // The panel's entry is not in the window's list, so this also shows that its tray entry
        // reaches the openPanel action.
        QCOMPARE(world.ran, (QStringList{QStringLiteral("settings"), QStringLiteral("openPanel")}));
    }

    void trayClickOpensThePanel() {
        World world(true);
        TrayIcon tray([] { return true; });
        world.commands.bindTray(tray);
        tray.setWanted(true);
        // Emitting the icon's own signal stands in for a click, so no desktop tray has to be
        // clicked.
        auto* icon = tray.findChild<QSystemTrayIcon*>();
        QVERIFY(icon != nullptr);
        // Context is the request for the icon's menu, which must not open the panel too; Trigger
        // is the plain click.
        Q_EMIT icon->activated(QSystemTrayIcon::Context);
        QCOMPARE(world.ran, QStringList{});
        Q_EMIT icon->activated(QSystemTrayIcon::Trigger);
        QCOMPARE(world.ran, QStringList{QStringLiteral("openPanel")});
    }

    void withoutTrayNothingMentionsIt() {
        World world(false);
        world.wireOwners();
        TrayIcon tray([] { return false; });
        world.commands.bindTray(tray);
        // Wanting the icon is not enough: with no tray available there is neither a menu nor an
        // icon.
        tray.setWanted(true);
        QVERIFY(tray.menu() == nullptr);
        QVERIFY(!tray.isShown());
        for (const auto& entry : world.commands.entries(Placement::window)) {
            QVERIFY2(!entry.title.contains(QStringLiteral("tray"), Qt::CaseInsensitive), qPrintable(entry.title));
            QVERIFY2(!entry.title.contains(QStringLiteral("menu bar"), Qt::CaseInsensitive), qPrintable(entry.title));
            QVERIFY(entry.id != Ids::hideToTray);
        }
        // This entry does have an action, so the refusal comes from the absent tray alone.
        QVERIFY(!world.commands.trigger(QString::fromLatin1(Ids::hideToTray)));
        QVERIFY(world.commands.trigger(QString::fromLatin1(Ids::closeWindow)));
        QCOMPARE(world.ran, QStringList{QStringLiteral("closeWindow")});
    }

    void listChangesReachTheTrayMenu() {
        World world(true);
        TrayIcon tray([] { return true; });
        world.commands.bindTray(tray);
        tray.setWanted(true);
        QVERIFY(actionNamed(*tray.menu(), QStringLiteral("Welcome Guide…")) == nullptr);
        world.commands.setAction(Ids::welcomeGuide, [&world] { world.ran << QStringLiteral("welcomeGuide"); });
        world.commands.setEnabled(Ids::quit, false);
        world.commands.setTitle(Ids::checkForUpdates, QStringLiteral("Restart to Update"));
        QVERIFY(actionNamed(*tray.menu(), QStringLiteral("Welcome Guide…")) != nullptr);
        // Checked on its own because described() leaves out whether an entry is enabled.
        QVERIFY(!actionNamed(*tray.menu(), QStringLiteral("Quit Velmora"))->isEnabled());
        QVERIFY(actionNamed(*tray.menu(), QStringLiteral("Restart to Update")) == nullptr);  // still unwired
        // mid(2) drops "Open Velmora|" and the line under it, which only the tray menu has.
        QCOMPARE(described(*tray.menu()).mid(2), described(world.commands.entries(Placement::window)));
    }

    void hiddenDisabledAndUnknownEntriesNeverRun() {
        World world(true);
        QVERIFY(!world.commands.trigger(QString::fromLatin1(Ids::welcomeGuide)));  // no owner yet
        QVERIFY(!world.commands.trigger(QString::fromLatin1(Ids::closeWindow)));   // a tray exists
        QVERIFY(!world.commands.trigger(QStringLiteral("nothing")));
        world.commands.setEnabled(Ids::quit, false);
        QVERIFY(!world.commands.trigger(QString::fromLatin1(Ids::quit)));
        // An empty function takes the action away again, which puts Settings back among the
        // unwired entries.
        world.commands.setAction(Ids::settings, {});
        QVERIFY(!world.commands.trigger(QString::fromLatin1(Ids::settings)));
        QCOMPARE(world.ran, QStringList{});
        // One entry that does run shows that the refusals above are not simply a list that runs
        // nothing.
        QVERIFY(world.commands.trigger(QString::fromLatin1(Ids::about)));
        QCOMPARE(world.ran, QStringList{QStringLiteral("about")});
    }

    // An entry whose action changes the list, run from the tray menu: the
    // menu is rebuilt while the entry's own signal still runs.
    void trayEntryMayChangeTheList() {
        World world(true);
        TrayIcon tray([] { return true; });
        world.commands.bindTray(tray);
        tray.setWanted(true);
        world.commands.setAction(Ids::settings, [&world] {
            // Wiring a hidden entry makes it appear, which is what forces the rebuild in the
            // middle of the trigger.
            world.commands.setAction(Ids::welcomeGuide, [] {});
            world.ran << QStringLiteral("settings");
        });
        actionNamed(*tray.menu(), QStringLiteral("Settings…"))->trigger();
        // No event loop runs here, so objects given to deleteLater() would linger; this deletes
        // them now, before the menu is looked at again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(world.ran, QStringList{QStringLiteral("settings")});
        QVERIFY(actionNamed(*tray.menu(), QStringLiteral("Welcome Guide…")) != nullptr);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppCommands", velmora::test::AppCommandsTests)

#include "AppCommandsTests.moc"
