// Handing a link to the desktop's opener: fake xdg-open programs first on the
// PATH answer as the real one does (0 when an application took the link, 4
// when none handles its scheme), one stays running past the time-out, and a
// PATH without any xdg-open; the link reaches the opener as one argument.
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AppTestRegistry.hpp"
#include "Platform/LinkOpener.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

class LinkOpenerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOpenersAnswer() {
        struct Case {
            const char* name;
            const char* body;  // the fake opener's script after its record of the arguments
            double timeout;
            bool opened;
        };
        const std::string link = "cursor://anysphere.cursor-deeplink/mcp/install?name=velmora&config=e30%3D";
        for (const Case& each : {Case{"an application took it", "exit 0", 10, true},
                                 Case{"no application handles the scheme", "echo 'no handler' >&2; exit 4", 10, false},
                                 Case{"the opener itself failed", "exit 1", 10, false},
                                 Case{"its handler runs in the foreground", "exec sleep 30", 0.5, true}}) {
            TempDir dir;
            const fs::path record = dir.path() / "args";
            writeFile(dir.path() / "bin/xdg-open",
                      "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record.string() + "'\n" + each.body + "\n");
            fs::permissions(dir.path() / "bin/xdg-open", fs::perms(0755));
            // A relative folder is never searched, whatever it holds.
            const ScopedEnv path("PATH", "bin:" + (dir.path() / "bin").string() + ":/usr/bin:/bin");
            QVERIFY2(LinkOpener::open(link, each.timeout) == each.opened, each.name);
            QCOMPARE(readText(record), "1\n" + link + "\n");
        }
    }

    void withoutAnOpenerNothingOpens() {
        TempDir dir;
        fs::create_directories(dir.path() / "empty");
        const ScopedEnv path("PATH", (dir.path() / "empty").string());
        QVERIFY(!LinkOpener::open("cursor://anysphere.cursor-deeplink/mcp/install"));
    }
};

VELMORA_APP_TEST("LinkOpener", LinkOpenerTests)

}  // namespace velmora::test

#include "LinkOpenerTests.moc"
