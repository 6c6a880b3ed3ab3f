// The report commands once wired: both show in the support group of the
// window's menu and the tray's, without keys, and each brings the main window
// forward before the window is asked for the form of its category, which
// the controller then presents.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Support/SupportController.hpp"
#include "Shell/Commands/AppCommands.hpp"
#include "Shell/Commands/SupportCommands.hpp"

namespace velmora::test {

class SupportCommandsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bothPlacementsListTheReportCommands() {
        AppCommands commands(true);
        SupportCommands::wire(commands, [] {});
        for (const auto placement : {AppCommands::Placement::window, AppCommands::Placement::tray}) {
            QStringList support;
            for (const auto& entry : commands.entries(placement)) {
                if (entry.group == AppCommands::Group::support)
                    support << entry.title + QLatin1Char('|') + entry.key;
            }
            QCOMPARE(support,
                     (QStringList{QStringLiteral("Report a Problem…|"), QStringLiteral("Send Feedback…|")}));
        }
    }

    void triggerRaisesTheWindowThenPresentsTheForm_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("category");
        QTest::newRow("report") << QString::fromLatin1(AppCommands::Ids::reportProblem)
                                << QStringLiteral("bug");
        QTest::newRow("feedback") << QString::fromLatin1(AppCommands::Ids::sendFeedback)
                                  << QStringLiteral("feedback");
    }
    void triggerRaisesTheWindowThenPresentsTheForm() {
        QFETCH(QString, id);
        QFETCH(QString, category);
        AppCommands commands(false);
        QStringList steps;
        SupportCommands::wire(commands, [&] { steps << QStringLiteral("raise"); });
        // The window's side, as Main.qml does it before the index is open.
        SupportController controller([](const SupportReport&, std::stop_token) { return std::string(); },
                                     [](std::function<void(std::stop_token)>) {},
                                     QStringLiteral("help@example.org"));
        QObject::connect(&commands, &AppCommands::reportRequested, &controller, [&](const QString& asked) {
            steps << QStringLiteral("present ") + asked;
            controller.present(asked, nullptr);
        });
        QVERIFY(commands.trigger(id));
        QCOMPARE(steps, (QStringList{QStringLiteral("raise"), QStringLiteral("present ") + category}));
        QVERIFY(controller.model() != nullptr);
        QCOMPARE(controller.model()->category(), category);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("SupportCommands", velmora::test::SupportCommandsTests)

#include "SupportCommandsTests.moc"
