// The update entry and "What’s New" of the command list, with a build that
// cannot update itself and with a fake update framework, in the window's
// menu and in the tray's.
#include <algorithm>
#include <memory>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/WhatsNew/WhatsNewController.hpp"
#include "Platform/TrayIcon.hpp"
#include "Services/Update/FakeUpdateFramework.hpp"
#include "Services/Update/NullUpdateFramework.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Shell/Commands/AppCommands.hpp"
#include "Shell/Commands/UpdateCommands.hpp"

namespace velmora::test {

namespace {

// Follows one wiring call from two live controllers to what a user can reach: the entry list of
// either placement, the actions of the tray menu, and the result of triggering a command by its
// id. The first test uses a framework without updates and runs with and without notes; the second
// moves a fake framework from idle to ready. Both bind the tray before the commands are wired, so
// the tray checks also show that later changes reach a tray bound earlier. Ids stay fixed while
// titles and enabled states change, so entries are looked up by id.
const std::string notesText = "# Velmora 0.1\n- A storage map <!-- art: storage -->\n";

// Answers every lookup with nothing, so that variables set on the machine running the tests cannot
// change what the controller does.
WhatsNewController::Environment noEnvironment() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

// Returns a copy, because the list it searches is local and a pointer into it would dangle. An
// unknown id gives nullopt, which keeps "not listed" apart from "listed but disabled".
std::optional<AppCommands::Entry> updateCommandsEntry(
    const AppCommands& commands, const char* id,
    AppCommands::Placement placement = AppCommands::Placement::window) {
    const auto entries = commands.entries(placement);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& each) { return each.id == id; });
    if (found == entries.end()) return std::nullopt;
    return *found;
}

// Matches the visible text exactly, down to the single "…" character, and gives null when no
// action has it. The list is kept in a local because begin and end must come from the same list.
const QAction* trayAction(const TrayIcon& tray, const QString& title) {
    const auto actions = tray.menu()->actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](const QAction* action) { return action->text() == title; });
    return found == actions.end() ? nullptr : *found;
}

}  // namespace

class UpdateCommandsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot of the same name once per row, so the expectations that use hasNotes
    // are checked for both values.
    void aBuildWithoutUpdatesCanStillShowItsNotes_data() {
        QTest::addColumn<bool>("hasNotes");
        QTest::newRow("notes") << true;
        QTest::newRow("no notes") << false;
    }
    void aBuildWithoutUpdatesCanStillShowItsNotes() {
        QFETCH(bool, hasNotes);
        TempDefaults defaults;
        UpdaterController updater(std::make_shared<NullUpdateFramework>(), {});
        updater.start();
        // Wrapping the text in std::optional gives both branches a common type; a plain string and
        // nullopt have none.
        WhatsNewController whatsNew(defaults.defaults(), "0.1.0", hasNotes ? std::optional(notesText) : std::nullopt,
                                    noEnvironment());
        AppCommands commands(true);
        TrayIcon tray([] { return true; });
        commands.bindTray(tray);
        tray.setWanted(true);
        // The updater has already started here, so wiring has to pick up its present state. The
        // next test wires first and starts afterwards.
        UpdateCommands::wire(commands, updater, whatsNew);
        for (const auto placement : {AppCommands::Placement::window, AppCommands::Placement::tray}) {
            const auto check = updateCommandsEntry(commands, AppCommands::Ids::checkForUpdates, placement);
            // The entry must be listed and disabled, not left out: presence is checked before the
            // title and the enabled state.
            QVERIFY(check.has_value());
            QCOMPARE(check->title, QStringLiteral("Check for Updates…"));
            QVERIFY(!check->enabled);
            const auto notes = updateCommandsEntry(commands, AppCommands::Ids::whatsNew, placement);
            QVERIFY(notes.has_value());
            QCOMPARE(notes->title, QStringLiteral("What’s New"));
            QCOMPARE(notes->enabled, hasNotes);
        }
        const auto* check = trayAction(tray, QStringLiteral("Check for Updates…"));
        QVERIFY(check != nullptr);
        QVERIFY(!check->isEnabled());
        // A disabled command refuses to run even when triggered by id, past any menu, and says so
        // by returning false.
        QVERIFY(!commands.trigger(QString::fromLatin1(AppCommands::Ids::checkForUpdates)));
        // With notes the command runs and the notes are presented; without them trigger returns
        // false and nothing opens.
        QCOMPARE(commands.trigger(QString::fromLatin1(AppCommands::Ids::whatsNew)), hasNotes);
        QCOMPARE(whatsNew.isPresented(), hasNotes);
        // Shown on request: closing it records nothing.
        whatsNew.dismiss();
        QVERIFY(!defaults.defaults().contains(WhatsNewController::lastSeenKey));
    }

    void theEntryFollowsTheUpdatePhase() {
        TempDefaults defaults;
        TestClock clock;
        auto framework = std::make_shared<FakeUpdateFramework>();
        // Set on the state before the updater exists, so the entry starts out disabled. Later
        // changes go through setCanCheck, with the event loop run before each result is read.
        framework->state->canCheck = false;
        UpdaterController::Services services;
        // Delayed calls go to the test clock, which this test never advances, so none of them
        // depends on real time.
        services.schedule = clock.schedule();
        UpdaterController updater(framework, std::move(services));
        WhatsNewController whatsNew(defaults.defaults(), "0.1.0", std::nullopt, noEnvironment());
        AppCommands commands(true);
        TrayIcon tray([] { return true; });
        commands.bindTray(tray);
        tray.setWanted(true);
        UpdateCommands::wire(commands, updater, whatsNew);
        updater.start();
        QCoreApplication::processEvents();
        QVERIFY(!updateCommandsEntry(commands, AppCommands::Ids::checkForUpdates)->enabled);
        framework->setCanCheck(true);
        QCoreApplication::processEvents();
        QVERIFY(updateCommandsEntry(commands, AppCommands::Ids::checkForUpdates)->enabled);
        QVERIFY(commands.trigger(QString::fromLatin1(AppCommands::Ids::checkForUpdates)));
        // One trigger makes one interactive check. The phase stays idle, since starting a check is
        // not yet a result.
        QCOMPARE(framework->state->interactiveChecks, 1);
        QCOMPARE(updater.phase(), AppUpdatePhase::idle());

        // Ready: "Restart to Update", enabled even while no check can start.
        framework->setCanCheck(false);
        int installs = 0;
        // The callback handed over with the update only counts, so "installing" is visible as a
        // number. It refers to the local counter, which therefore has to outlive the callback's
        // use.
        FakeUpdateFramework::onItsThread([&] { framework->events->willInstallUpdateOnQuit("2.0", [&] { ++installs; }); });
        QCoreApplication::processEvents();
        QCOMPARE(updater.phase(), AppUpdatePhase::ready("2.0"));
        for (const auto placement : {AppCommands::Placement::window, AppCommands::Placement::tray}) {
            const auto restart = updateCommandsEntry(commands, AppCommands::Ids::checkForUpdates, placement);
            QCOMPARE(restart->title, QStringLiteral("Restart to Update"));
            QVERIFY(restart->enabled);
        }
        const auto* restart = trayAction(tray, QStringLiteral("Restart to Update"));
        QVERIFY(restart != nullptr);
        QVERIFY(restart->isEnabled());
        QVERIFY(commands.trigger(QString::fromLatin1(AppCommands::Ids::checkForUpdates)));
        // The same id now runs the install callback: installs goes from 0 to 1, while the check
        // count stays at the 1 from before, so no second check was started.
        QCOMPARE(installs, 1);
        QCOMPARE(framework->state->interactiveChecks, 1);
        // This controller was built without notes, and a waiting update does not enable the entry.
        QVERIFY(!updateCommandsEntry(commands, AppCommands::Ids::whatsNew)->enabled);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("UpdateCommands", velmora::test::UpdateCommandsTests)

#include "UpdateCommandsTests.moc"
