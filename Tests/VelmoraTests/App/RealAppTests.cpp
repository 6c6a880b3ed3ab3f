// The real program: a plain start opens the index privately and shows its
// window; a watch start with the background watch on shows nothing and lives
// until SIGTERM, which quits it cleanly.
#include <sys/stat.h>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "RunningApp.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

}  // namespace

class RealAppTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPlainStartShowsTheWindowOverAPrivateIndex() {
        TempDir home;
        RunningApp app(home.path(), {});
        QVERIFY2(app.waitForLog(QStringLiteral("main window shown")), qPrintable(app.log()));
        const auto index = home.path() / ".velmora" / "index.sqlite";
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(index), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(modeOf(index), 0600u, 60000);
        QCOMPARE(modeOf(home.path() / ".velmora"), 0700u);
        QCOMPARE(app.terminate(), 0);
        QVERIFY2(app.logged(QStringLiteral("quit")), qPrintable(app.log()));
    }

    void aWatchStartStaysWindowlessUntilTerminated() {
        TempDir home;
        writeFile(home.path() / ".config" / "velmora" / "defaults.json",
                  R"({"velmora.watch.backgroundEnabled": true})");
        RunningApp app(home.path(), {QStringLiteral("--watch")});
        QVERIFY2(app.waitForLog(QStringLiteral("started in the background")), qPrintable(app.log()));
        // Once the start is over (the index open, the services started), and
        // not at one moment before it, no window has been shown.
        QVERIFY2(app.waitForLog(QStringLiteral("started: the index is open")), qPrintable(app.log()));
        const auto index = home.path() / ".velmora" / "index.sqlite";
        QVERIFY(std::filesystem::exists(index));
        QVERIFY(app.running());
        QVERIFY2(!app.logged(QStringLiteral("main window shown")), qPrintable(app.log()));
        QCOMPARE(app.terminate(), 0);
        QVERIFY2(app.logged(QStringLiteral("quit")), qPrintable(app.log()));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("RealApp", velmora::test::RealAppTests)

#include "RealAppTests.moc"
