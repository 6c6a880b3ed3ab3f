// "Welcome Guide…" once wired: it stands right after "About Velmora" in the
// window's menu and in the tray menu, and choosing it (from either) brings
// the main window forward and opens the guide on its first page, also after
// it was completed or left on a later page.
#include <algorithm>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/Onboarding/OnboardingController.hpp"
#include "Platform/TrayIcon.hpp"
#include "Shell/Commands/AppCommands.hpp"
#include "Shell/Commands/WelcomeGuideCommands.hpp"

namespace velmora::test {

namespace {

using Step = OnboardingController::Step;

// Keeps the guide independent of the variables set where the tests run: whatever name is asked
// for, the answer is nothing.
OnboardingController::Environment welcomeGuideCommandsNoEnvironment() {
    return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

// Keeps the order of the entries, which the position check after "About Velmora" relies on.
QStringList titles(const std::vector<AppCommands::Entry>& entries) {
    QStringList out;
    for (const auto& entry : entries) out << entry.title;
    return out;
}

}  // namespace

// The first test only reads the lists. The second chooses the command and follows the callback,
// the guide's page and the stored completion flag.
class WelcomeGuideCommandsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void standsAfterAboutInBothMenus() {
        TempDefaults defaults;
        OnboardingController guide(defaults.defaults(), OnboardingController::allSteps(),
                                   welcomeGuideCommandsNoEnvironment());
        AppCommands commands(true);
        // Absent before wiring, so finding it afterwards shows that the wiring added it.
        QVERIFY(!titles(commands.entries(AppCommands::Placement::window)).contains(QStringLiteral("Welcome Guide…")));
        // An empty callback is enough here, as no command is triggered.
        WelcomeGuideCommands::wire(commands, guide, {});
        for (const auto placement : {AppCommands::Placement::window, AppCommands::Placement::tray}) {
            const auto listed = titles(commands.entries(placement));
            const auto about = listed.indexOf(QStringLiteral("About Velmora"));
            // Has to hold before the next check: a missing title gives -1, and -1 + 1 would
            // compare the first entry instead. In the other direction, value() gives an empty
            // string past the end, so "About Velmora" standing last fails the comparison without
            // reading out of range.
            QVERIFY(about >= 0);
            QCOMPARE(listed.value(about + 1), QStringLiteral("Welcome Guide…"));
        }
    }

    void choosingItOpensTheGuideOnWelcome_data() {
        QTest::addColumn<bool>("fromTray");
        QTest::newRow("window menu") << false;
        QTest::newRow("tray menu") << true;
    }
    void choosingItOpensTheGuideOnWelcome() {
        QFETCH(bool, fromTray);
        TempDefaults defaults;
        // Stored before the guide is built, so the guide starts closed and any later opening comes
        // from the command.
        defaults.set(OnboardingController::completedKey, true);
        OnboardingController guide(defaults.defaults(), OnboardingController::allSteps(),
                                   welcomeGuideCommandsNoEnvironment());
        QVERIFY(!guide.presented());
        // Leaves the guide on a page other than the first; otherwise the final check for the
        // welcome page could pass without any reset.
        guide.setStep(Step::firstScan);
        AppCommands commands(true);
        TrayIcon tray([] { return true; });
        commands.bindTray(tray);
        tray.setWanted(true);
        QStringList steps;
        WelcomeGuideCommands::wire(commands, guide, [&] {
            // The window comes first, the guide still closed.
            steps << (guide.presented() ? QStringLiteral("raise after") : QStringLiteral("raise"));
        });
        // The tray row triggers the QAction itself, the window row goes through the command id;
        // both must end in the same state.
        if (fromTray) {
            const auto actions = tray.menu()->actions();
            const auto entry = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
                return action->text() == QStringLiteral("Welcome Guide…");
            });
            QVERIFY(entry != actions.end());
            (*entry)->trigger();
        } else {
            QVERIFY(commands.trigger(QString::fromLatin1(AppCommands::Ids::welcomeGuide)));
        }
        // Compares the whole list, so it checks count and order together: a second call would add
        // an entry, and a guide opened too early would leave "raise after".
        QCOMPARE(steps, QStringList{QStringLiteral("raise")});
        QVERIFY(guide.presented());
        QCOMPARE(guide.step(), Step::welcome);
        // Opening it again does not undo the completion.
        QVERIFY(defaults.defaults().flag(OnboardingController::completedKey));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("WelcomeGuideCommands", velmora::test::WelcomeGuideCommandsTests)

#include "WelcomeGuideCommandsTests.moc"
