// The disk watch in the real program, offscreen with a HOME of its own: the
// launch sample's total is the home volume's size as df reads it, a quit by
// SIGTERM leaves the change journal's cursor in the index, and the agent
// status file names the build's version.
#include <QTest>

#include <nlohmann/json.hpp>

#include "AppTestRegistry.hpp"
#include "BuildVersion.hpp"
#include "ChangeJournal/JournalFileEventHistory.hpp"
#include "RunningApp.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// One value of the index through the sqlite3 tool; empty when there is none yet.
std::string queryIndex(const std::filesystem::path& home, const std::string& sql) {
    const auto index = home / ".velmora" / "index.sqlite";
    if (!std::filesystem::exists(index)) return {};
    const auto result = runProgram("/usr/bin/sqlite3", {"-readonly", index.string(), sql});
    if (result.exitCode != 0) return {};
    auto out = result.out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::string dfSize(const std::filesystem::path& path) {
    const auto result = runProgram("/usr/bin/df", {"-B1", "--output=size", path.string()});
    const auto rows = lines(result.out);
    return rows.size() >= 2 ? rows[1].substr(rows[1].find_first_not_of(' ')) : std::string();
}

}  // namespace

class DiskWatchAppTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theRunningWatchSamplesSavesItsCursorAndWritesTheStatus() {
        TempDir home;
        RunningApp app(home.path(), {});
        QVERIFY2(app.waitForLog(QStringLiteral("started: the index is open")), qPrintable(app.log()));
        const std::string launchTotal = "SELECT totalBytes FROM volume_samples WHERE source = 'launch';";
        QTRY_VERIFY_WITH_TIMEOUT(!queryIndex(home.path(), launchTotal).empty(), 60000);
        QCOMPARE(QString::fromStdString(queryIndex(home.path(), launchTotal)),
                 QString::fromStdString(dfSize(home.path())));
        QCOMPARE(queryIndex(home.path(), "SELECT COUNT(*) FROM volume_samples;"), std::string("1"));

        const auto status = home.path() / ".velmora" / "run" / "status.json";
        QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(status), 60000);
        QCOMPARE(QString::fromStdString(
                     nlohmann::json::parse(readFile(status)).at("appVersion").get<std::string>()),
                 QString::fromUtf8(std::string(BuildVersion::text).c_str()));

        // A change in the home folder gives the change journal an event id.
        writeFile(home.path() / "Documents" / "note.txt", "growth");
        JournalFileEventHistory journal(home.path() / ".velmora" / "run");
        QTRY_VERIFY_WITH_TIMEOUT(journal.currentEventId() > 0, 60000);
        const std::uint64_t seen = journal.currentEventId();
        QCOMPARE(queryIndex(home.path(), "SELECT COUNT(*) FROM watch_cursors;"), std::string("0"));
        QCOMPARE(app.terminate(), 0);
        QVERIFY2(app.logged(QStringLiteral("quit")), qPrintable(app.log()));
        const auto cursor = queryIndex(home.path(), "SELECT lastEventId FROM watch_cursors;");
        QVERIFY2(!cursor.empty() && std::stoull(cursor) >= seen, cursor.c_str());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchApp", velmora::test::DiskWatchAppTests)

#include "DiskWatchAppTests.moc"
