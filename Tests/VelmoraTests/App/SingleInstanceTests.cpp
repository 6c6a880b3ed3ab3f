// One running copy per session. The table of what a start does after its
// claim, and, under the suite's own session bus (dbus-run-session), the real
// program: a second plain start shows the first one's window and exits 0, a
// second "--watch" start exits 0 and shows nothing; and where the first copy
// started without a session bus (velmora-mcp's hidden start), its bridge
// socket is the one copy's mark: a plain start shows its window over the
// socket, a "--watch" start leaves, neither runs a second application.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/SessionBusInstance.hpp"
#include "RunningApp.hpp"
#include "Services/Bridge/BridgeHost.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

using Claim = SessionBusInstance::Claim;
using Action = SessionBusInstance::Action;

int countOf(const QString& text, const QString& needle) { return static_cast<int>(text.count(needle)); }

}  // namespace

class SingleInstanceTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatAStartDoes_data() {
        QTest::addColumn<int>("claim");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        const QStringList none;
        const QStringList watch{QStringLiteral("--watch")};
        const QStringList bridge{QStringLiteral("--mcp-bridge")};
        QTest::newRow("the first copy runs") << int(Claim::owned) << none << int(Action::run);
        QTest::newRow("no session bus: no check") << int(Claim::noBus) << none << int(Action::run);
        QTest::newRow("a plain second start shows the first") << int(Claim::taken) << none
                                                              << int(Action::showOwnerAndExit);
        QTest::newRow("a second watch start leaves quietly") << int(Claim::taken) << watch << int(Action::exitQuietly);
        QTest::newRow("a bridge start never asks for a window") << int(Claim::taken) << bridge << int(Action::run);
    }
    void whatAStartDoes() {
        QFETCH(int, claim);
        QFETCH(QStringList, args);
        QFETCH(int, action);
        std::vector<std::string> arguments;
        for (const auto& arg : args) arguments.push_back(arg.toStdString());
        QCOMPARE(int(SessionBusInstance::action(Claim(claim), arguments)), action);
    }

    void aSecondStartShowsTheFirstCopysWindow() {
        if (!QDBusConnection::sessionBus().isConnected()) {
            QFAIL("This suite runs under its own session bus (dbus-run-session).");
        }
        TempDir home;
        writeFile(home.path() / ".config" / "velmora" / "defaults.json",
                  R"({"velmora.watch.backgroundEnabled": true})");
        RunningApp first(home.path(), {QStringLiteral("--watch")});
        QVERIFY2(first.waitForLog(QStringLiteral("started in the background")), qPrintable(first.log()));
        const auto name = QString::fromStdString(ProductConfig::bundleIdentifier());
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value(), 30000);
        QVERIFY(!first.logged(QStringLiteral("main window shown")));

        RunningApp second(home.path(), {});
        QCOMPARE(second.waitForExit(), 0);
        QVERIFY2(first.waitForLog(QStringLiteral("main window shown")), qPrintable(first.log()));
        QVERIFY2(!second.logged(QStringLiteral("main window shown")), qPrintable(second.log()));

        const int shownBefore = countOf(first.log(), QStringLiteral("main window shown"));
        RunningApp third(home.path(), {QStringLiteral("--watch")});
        QCOMPARE(third.waitForExit(), 0);
        // The owner answers every request before the next one, so a request of
        // the third start would already have shown up.
        RunningApp fourth(home.path(), {});
        QCOMPARE(fourth.waitForExit(), 0);
        QVERIFY(first.waitForLog(QStringLiteral("main window shown")));
        QTRY_COMPARE_WITH_TIMEOUT(countOf(first.log(), QStringLiteral("main window shown")), shownBefore + 1, 30000);

        QCOMPARE(first.terminate(), 0);
    }

    void aCopyWithoutABusIsFoundByItsBridge() {
        TempDir home;
        auto withoutBus = RunningApp::environment(home.path());
        withoutBus.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        RunningApp hidden(home.path(), {QStringLiteral("--mcp-bridge")}, withoutBus);
        const std::string socket = (home.path() / ".velmora" / "run" / "velmora.sock").string();
        QTRY_VERIFY_WITH_TIMEOUT(BridgeHost::isLive(socket) || !hidden.running(), 60000);
        QVERIFY2(hidden.running(), qPrintable(hidden.log()));
        QVERIFY(!hidden.logged(QStringLiteral("main window shown")));

        // With a bus or without, a plain start asks the hidden copy for its window and leaves.
        RunningApp plain(home.path(), {});
        QCOMPARE(plain.waitForExit(), 0);
        QVERIFY2(hidden.waitForLog(QStringLiteral("main window shown")), qPrintable(hidden.log()));
        QVERIFY2(!plain.logged(QStringLiteral("main window shown")), qPrintable(plain.log()));
        QVERIFY2(!plain.logged(QStringLiteral("started: the index is open")), qPrintable(plain.log()));
        RunningApp plainWithoutBus(home.path(), {}, withoutBus);
        QCOMPARE(plainWithoutBus.waitForExit(), 0);
        QVERIFY2(!plainWithoutBus.logged(QStringLiteral("started: the index is open")),
                 qPrintable(plainWithoutBus.log()));
        RunningApp watch(home.path(), {QStringLiteral("--watch")});
        QCOMPARE(watch.waitForExit(), 0);
        QVERIFY(!watch.logged(QStringLiteral("started: the index is open")));

        QCOMPARE(hidden.terminate(), 0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("SingleInstance", velmora::test::SingleInstanceTests)

#include "SingleInstanceTests.moc"
