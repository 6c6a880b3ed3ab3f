// The hidden launch for real: a copy of velmora-mcp outside any build folder
// with a stub "Velmora" beside it that starts the test host 3 seconds late.
// The test is a child subreaper, so the stub, which setsid leaves without a
// parent, becomes its child: it ends the stub by its pid and reaps it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "../Tools/IndexRows.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The session id of a process, from /proc/<pid>/stat (the field after the
// process group, past the command name in parentheses).
pid_t sessionOf(pid_t pid) {
    const std::string stat = test::readFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state;
    pid_t parent = 0, group = 0, session = 0;
    fields >> state >> parent >> group >> session;
    return session;
}

TEST(HiddenLaunch, TheFirstCallWaitsForTheLaunchedAppAndItAnswers) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    test::ToolFixture f;
    const std::string h = test::realPath(f.homeFolder.path());
    test::completeScan(f, "C", {{h + "/a.bin", 8192}});
    test::ScopedEnv launchSetting("VELMORA_MCP_LAUNCH_APP", std::nullopt);
    test::ScopedEnv bridgeSetting("VELMORA_MCP_BRIDGE", std::nullopt);

    test::TempDir install;
    const fs::path program = install / "velmora-mcp";
    fs::copy_file(VELMORA_MCP_BINARY, program);
    const fs::path pidFile = install / "stub.pid";
    const fs::path cwdFile = install / "stub.cwd";
    test::writeFile(install / "Velmora",
                    "#!/bin/sh\n"
                    "echo $$ > '" + pidFile.string() + "'\n"
                    "pwd > '" + cwdFile.string() + "'\n"
                    "[ \"$1\" = --mcp-bridge ] || exit 3\n"
                    "sleep 3\n"
                    "exec '" VELMORA_BRIDGE_TEST_HOST "' --db '" + f.database.string() + "'\n");
    fs::permissions(install / "Velmora", fs::perms::owner_all);

    const std::string call =
        R"({"id":1,"jsonrpc":"2.0","method":"tools/call","params":{"arguments":{},"name":"list_scans"}})";
    const auto result = test::runProgram(program.string(), {}, {}, call + "\n", std::chrono::seconds(60));

    ASSERT_TRUE(fs::exists(pidFile)) << result.err;
    const pid_t stub = std::stoi(test::readFile(pidFile));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto answer = JSON::parse(result.out);
    EXPECT_NE(answer["result"]["structuredContent"].dump().find("\"C\""), std::string::npos) << result.out;
    const std::string socket = h + "/.velmora/run/velmora.sock";
    EXPECT_NE(result.err.find("velmora-mcp [info] serving " + h + "/.velmora/index.sqlite (version 0.3.0, bridge on)"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("bridge: no socket at " + socket + "; launching the Velmora app hidden"),
              std::string::npos);
    EXPECT_NE(result.err.find("bridge: connected to the Velmora app at " + socket), std::string::npos);

    // The stub (now the host) runs in a session of its own, in the home folder.
    EXPECT_EQ(test::readFile(cwdFile), h + "\n");
    EXPECT_EQ(sessionOf(stub), stub);
    ASSERT_EQ(::kill(stub, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(stub, &status, 0), stub);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace velmora
