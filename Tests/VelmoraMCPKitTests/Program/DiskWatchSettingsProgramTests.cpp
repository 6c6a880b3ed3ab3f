// velmora-mcp reading the desktop application's settings file as a user who
// may not read it: disk_watch_status reports the settings as unknown instead
// of failing. Run as an unprivileged user, since root reads everything.
#include <gtest/gtest.h>

#include <filesystem>

#include "MCPAnswers.hpp"
#include "MCPSessionInput.hpp"
#include "Protocol/JSONValue.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

using namespace velmora;
using test::runProgram;

namespace fs = std::filesystem;

TEST(VelmoraMCPProgram, AnUnreadableSettingsFileGivesUnknownSettings) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to switch to an unprivileged user with setpriv";
    test::TempDir dir;
    const auto home = dir / "home";
    const auto file = home / ".config" / "velmora" / "defaults.json";
    test::writeFile(file, R"({"velmora.watch.backgroundEnabled": true})");
    fs::create_directories(dir / "db");
    for (const auto& p : {dir.path(), home, home / ".config", file.parent_path(), dir / "db"}) {
        fs::permissions(p, fs::perms::all);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);  // root's, 0600

    const std::string input = test::mcpSessionInput({{"disk_watch_status", "{}"}});
    const auto run = [&](bool unprivileged) {
        std::vector<std::string> args{VELMORA_MCP_BINARY, "--no-bridge", "--db", (dir / "db/index.sqlite").string()};
        if (unprivileged) args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
        const auto r = runProgram(unprivileged ? "/usr/bin/setpriv" : args[0],
                                  unprivileged ? args : std::vector<std::string>(args.begin() + 1, args.end()),
                                  {"HOME=" + home.string(), "XDG_CONFIG_HOME="}, input);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(test::lines(r.out).size(), 2u) << r.out;
        auto answers = test::mcpAnswers(r.out);
        return answers.contains(2) ? answers[2]["result"]["structuredContent"] : JSONValue();
    };
    // Another user cannot read the file: no failure, the settings are unknown.
    // (That user runs first and so creates the index it can open.)
    const JSONValue other = run(true);
    EXPECT_EQ(other["settings_source"], "unknown") << other;
    EXPECT_EQ(other["watch_mode"], "unknown");
    EXPECT_EQ(other["thresholds"], nullptr);
    EXPECT_FALSE(other.contains("notifications_enabled"));
    // The owner reads the stored settings.
    const JSONValue owner = run(false);
    EXPECT_EQ(owner["settings_source"], "app_settings") << owner;
    EXPECT_EQ(owner["watch_mode"], "background");
}
