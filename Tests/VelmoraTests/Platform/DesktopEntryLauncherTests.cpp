// The desktop-entry launcher: the Exec value read from a key file, its words
// split as desktop entries quote them, and a real start of a fixture entry
// whose program leaves a marker and no child of the test behind.
#include <QTest>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "AppTestRegistry.hpp"
#include "Platform/DesktopEntryLauncher.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

using Words = std::optional<std::vector<std::string>>;

// The processes whose parent is this test.
std::vector<int> childrenOfThisProcess() {
    std::vector<int> children;
    const std::string me = std::to_string(getpid());
    DIR* proc = opendir("/proc");
    if (!proc) return children;
    while (const dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        // Process folders in /proc have names made of digits alone. Skipping the rest also means
        // std::stoi below only sees digits.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat("/proc/" + name + "/stat");
        std::string line;
        // A process can end between the directory listing and this read. It is then skipped, not
        // treated as an error.
        if (!std::getline(stat, line)) continue;
        // pid (comm) state ppid ...: the name may hold blanks, so read after its ")".
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        // For "42 (a b) S 7 ..." the rest is " S 7 ...", so state becomes "S" and parent "7".
        std::istringstream rest(line.substr(close + 1));
        std::string state, parent;
        rest >> state >> parent;
        // A child that has ended but was not yet reaped still has its stat entry, so it counts
        // here too.
        if (parent == me) children.push_back(std::stoi(name));
    }
    closedir(proc);
    return children;
}

// Replaces only the start of the program: launch() still reads the entry and splits its words, and
// the test sees what would have run. The list is mutable because start() is const.
class RecordingLauncher : public DesktopEntryLauncher {
public:
    mutable std::vector<std::vector<std::string>> started;
    bool start(const std::vector<std::string>& words) const override {
        started.push_back(words);
        return true;
    }
};

}  // namespace

class DesktopEntryLauncherTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds an Exec value, the words expected from it and whether it can be split at all.
    // The empty lists of the invalid rows are never compared.
    void wordsAreSplitAsDesktopEntriesQuoteThem_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("valid");
        QTest::newRow("field codes go")
            << QStringLiteral("code --new-window %F")
            << QStringList{QStringLiteral("code"), QStringLiteral("--new-window")} << true;
        QTest::newRow("quoted path") << QStringLiteral("\"/opt/My App/app\" %U")
                                     << QStringList{QStringLiteral("/opt/My App/app")} << true;
        QTest::newRow("escaped quote") << QStringLiteral("\"/opt/q\\\"uote/app\"")
                                       << QStringList{QStringLiteral("/opt/q\"uote/app")} << true;
        // Without the C++ escapes the value is "a\`b\$c\\d" in its quotes. Each backslash goes and
        // the character after it stays.
        QTest::newRow("escapes in quotes")
            << QStringLiteral("\"a\\`b\\$c\\\\d\"") << QStringList{QStringLiteral("a`b$c\\d")} << true;
        QTest::newRow("percent") << QStringLiteral("app 100%%")
                                 << QStringList{QStringLiteral("app"), QStringLiteral("100%")} << true;
        // A run of blanks and tabs separates words once, and blanks at either end add no empty
        // word. Only quotes can make one, as the next row shows.
        QTest::newRow("blanks between") << QStringLiteral("  app \t -x  ")
                                        << QStringList{QStringLiteral("app"), QStringLiteral("-x")} << true;
        QTest::newRow("empty quoted word")
            << QStringLiteral("app \"\"") << QStringList{QStringLiteral("app"), QStringLiteral("")} << true;
        // Single quotes, the tilde and the semicolon are plain characters here, so the quoted
        // command falls apart into three words.
        QTest::newRow("no shell reads it")
            << "sh -c 'rm -rf ~' ; x"
            << QStringList{QStringLiteral("sh"),  QStringLiteral("-c"), QStringLiteral("'rm"),
                           QStringLiteral("-rf"), QStringLiteral("~'"), QStringLiteral(";"),
                           QStringLiteral("x")}
            << true;
        QTest::newRow("unclosed quote") << QStringLiteral("\"/opt/app") << QStringList{} << false;
        // Once the field codes are dropped no program is left, so the answer is no value, not an
        // empty list.
        QTest::newRow("only field codes") << QStringLiteral("%U %f") << QStringList{} << false;
        QTest::newRow("nothing") << QStringLiteral("") << QStringList{} << false;
    }
    void wordsAreSplitAsDesktopEntriesQuoteThem() {
        QFETCH(QString, exec);
        QFETCH(QStringList, words);
        QFETCH(bool, valid);
        const Words split = DesktopEntryLauncher::words(exec.toStdString());
        // Compared before the list is used: a failed QCOMPARE leaves the method, so *split below
        // is reached only when it holds a value.
        QCOMPARE(split.has_value(), valid);
        if (!valid) return;
        QStringList got;
        for (const auto& word : *split) got.push_back(QString::fromStdString(word));
        QCOMPARE(got, words);
    }

    void theExecValueOfTheEntryGroup() {
        // The Exec of the action group comes first and must be passed over. The right line has
        // blanks around "=", an \s that stands for a blank, and a carriage return that must not
        // end up in the value.
        const std::string file =
            "# comment\n[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nName=Cursor\n"
            "Exec = /usr/bin/cursor\\s--flag %F\r\nIcon=cursor\n";
        QCOMPARE(DesktopEntryLauncher::execValue(file),
                 std::optional<std::string>("/usr/bin/cursor --flag %F"));
        QCOMPARE(DesktopEntryLauncher::execValue("[Desktop Entry]\nName=x\n"), std::optional<std::string>());
        QCOMPARE(DesktopEntryLauncher::execValue("[Other]\nExec=x\n"), std::optional<std::string>());

        TempDir dir;
        writeFile(dir / "cursor.desktop", file);
        RecordingLauncher launcher;
        QVERIFY(launcher.launch(dir / "cursor.desktop"));
        QCOMPARE(launcher.started.size(), std::size_t(1));
        QCOMPARE(launcher.started[0], (std::vector<std::string>{"/usr/bin/cursor", "--flag"}));
        // A missing file and an Exec that cannot be split both answer false without reaching
        // start(), so the count below stays at 1.
        QVERIFY(!launcher.launch(dir / "missing.desktop"));
        writeFile(dir / "broken.desktop", "[Desktop Entry]\nExec=\"unclosed\n");
        QVERIFY(!launcher.launch(dir / "broken.desktop"));
        QCOMPARE(launcher.started.size(), std::size_t(1));
    }

    void aRealEntryStartsDetachedAndLeavesNoChild() {
        TempDir dir;
        const auto data = dir / "data";
        const ScopedEnv dataHome("XDG_DATA_HOME", data.string());
        const auto marker = dir / "marker";
        // The blank in the file name makes the start depend on the quotes in Exec: split there,
        // the path would name no program.
        const auto script = dir / "bin/write marker";
        writeFile(script, "#!/bin/sh\npwd > \"$1\"\n");
        ::chmod(script.c_str(), 0755);
        writeFile(data / "applications/fixture.desktop",
                  "[Desktop Entry]\nType=Application\nName=Fixture\nExec=\"" + script.string() + "\" \"" +
                      marker.string() + "\" %U\n");
        const auto launcher = DesktopEntryLauncher::system(dir.path().string());
        QVERIFY(launcher->launch(data / "applications/fixture.desktop"));
        // The shell creates the marker before pwd writes to it, so existence alone could let the
        // read below find an empty file.
        QVERIFY(QTest::qWaitFor(
            [&] { return std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0; },
            10000));
        // It ran in the folder it was given, and is nobody's child here.
        std::ifstream written(marker);
        std::string folder;
        std::getline(written, folder);
        QCOMPARE(folder, realPath(dir.path()));
        // Waits instead of looking once, since a child that has just ended stays listed until it
        // is reaped.
        QVERIFY(QTest::qWaitFor([] { return childrenOfThisProcess().empty(); }, 5000));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DesktopEntryLauncher", velmora::test::DesktopEntryLauncherTests)
#include "DesktopEntryLauncherTests.moc"
