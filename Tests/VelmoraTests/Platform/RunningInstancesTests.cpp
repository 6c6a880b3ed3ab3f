// Running instances of a desktop application: the program its desktop file
// starts (looked up on a search path, links resolved; none for a Flatpak's
// launcher or a missing program), and a real stand-in process found running
// with a start time between two boot-clock readings around its spawn, gone
// once it has exited.
#include <unistd.h>

#include <QProcess>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Platform/RunningInstances.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

class RunningInstancesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programOfADesktopFile() {
        TempDir dir;
        const fs::path bin = dir.path() / "bin";
        writeFile(bin / "windsurf", "#!/bin/sh\n");
        fs::permissions(bin / "windsurf", fs::perms::owner_all);
        fs::create_symlink(bin / "windsurf", bin / "windsurf-link");
        writeFile(bin / "plain", "not executable");
        const std::string path = "/nonexistent:" + bin.string();
        const struct {
            const char* name;
            const char* exec;
            std::optional<fs::path> program;
        } rows[] = {
            {"on the search path", "windsurf %F", bin / "windsurf"},
            {"a link resolved", "windsurf-link --new-window", bin / "windsurf"},
            {"an absolute path", nullptr, bin / "windsurf"},
            {"not executable", "plain", std::nullopt},
            {"not found", "nowhere", std::nullopt},
            {"a Flatpak launcher", "/usr/bin/flatpak run --command=windsurf com.codeium.windsurf",
             std::nullopt},
            {"an unclosed quote", "\"windsurf", std::nullopt},
        };
        for (const auto& row : rows) {
            const std::string exec = row.exec ? row.exec : (bin / "windsurf").string();
            writeFile(dir.path() / "windsurf.desktop",
                      "[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
            QCOMPARE(RunningInstances::program(dir.path() / "windsurf.desktop", path), row.program);
        }
        writeFile(dir.path() / "none.desktop", "[Desktop Entry]\nType=Application\n");
        QVERIFY(!RunningInstances::program(dir.path() / "none.desktop", path));
    }

    void aStandInIsFoundRunningUntilItExits() {
        TempDir dir;
        const fs::path bin = dir.path() / "bin";
        fs::create_directories(bin);
        fs::copy_file("/bin/sleep", bin / "windsurf");
        writeFile(dir.path() / "windsurf.desktop", "[Desktop Entry]\nType=Application\nExec=windsurf %F\n");
        const auto program = RunningInstances::program(dir.path() / "windsurf.desktop", bin.string());
        QVERIFY(program);
        const auto instances = RunningInstances::system();
        QVERIFY(instances->startTimes(*program).empty());

        const double before = RunningInstances::bootClockNow();
        QProcess process;
        process.start(QString::fromStdString(program->string()), {QStringLiteral("60")});
        QVERIFY(process.waitForStarted());
        // The kernel records the start in clock ticks: allow one tick of rounding down.
        const double tick = 1.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
        std::vector<double> times;
        QTRY_VERIFY_WITH_TIMEOUT((times = instances->startTimes(*program)).size() == 1, 20000);
        const double after = RunningInstances::bootClockNow();
        QVERIFY2(times.front() >= before - tick && times.front() <= after,
                 qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(times.front()).arg(before).arg(after)));

        process.kill();
        QVERIFY(process.waitForFinished());
        QVERIFY(instances->startTimes(*program).empty());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("RunningInstances", velmora::test::RunningInstancesTests)

#include "RunningInstancesTests.moc"
