// The command AI clients are configured with: an installed program names the
// home's command link whether or not the link exists, a build-folder run the
// server beside its program, an unresolved program the server beside its
// first argument made absolute; there is never a desktop extension bundle.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"
#include "Features/AgentAccess/MCPInstallLocation.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace fs = std::filesystem;

class MCPInstallLocationTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandPerWayOfRunning() {
        TempDir prefix;
        // An installed prefix: the application with its server beside it.
        const fs::path installed = prefix.path() / "usr" / "bin";
        writeFile(installed / "Velmora", "app");
        writeFile(installed / "velmora-mcp", "server");
        // A build folder: CMake's cache marks it.
        const fs::path build = prefix.path() / "build";
        writeFile(build / "CMakeCache.txt", "");
        writeFile(build / "Sources" / "Velmora" / "Velmora", "app");
        const fs::path link = VelmoraBridgePaths::mcpCommandURL();
        QVERIFY(link.string().ends_with("/.velmora/bin/velmora-mcp"));

        const struct {
            const char* name;
            std::optional<std::string> executable;
            std::string firstArgument;
            fs::path command;
            fs::path adjacent;
        } rows[] = {
            {"installed, no link yet", (installed / "Velmora").string(), "Velmora", link,
             installed / "velmora-mcp"},
            {"build folder", (build / "Sources" / "Velmora" / "Velmora").string(), "./Velmora",
             build / "Sources" / "Velmora" / "velmora-mcp", build / "Sources" / "Velmora" / "velmora-mcp"},
            {"unresolved", std::nullopt, "bin/Velmora", fs::current_path() / "bin" / "velmora-mcp",
             fs::current_path() / "bin" / "velmora-mcp"},
        };
        for (const auto& row : rows) {
            QCOMPARE(MCPInstallLocation::commandURL(row.executable, row.firstArgument).string(),
                     row.command.string());
            QCOMPARE(MCPInstallLocation::adjacentBinaryURL(row.executable, row.firstArgument).string(),
                     row.adjacent.string());
        }

        // A link in place changes nothing: the path is named, not looked at.
        fs::create_directories(link.parent_path());
        fs::create_symlink(installed / "velmora-mcp", link);
        QCOMPARE(MCPInstallLocation::commandURL((installed / "Velmora").string(), "Velmora").string(),
                 link.string());
        fs::remove(link);
        QVERIFY(!MCPInstallLocation::mcpbURL());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MCPInstallLocation", velmora::test::MCPInstallLocationTests)

#include "MCPInstallLocationTests.moc"
