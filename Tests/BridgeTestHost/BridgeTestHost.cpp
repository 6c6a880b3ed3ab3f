// A stand-in for the desktop application's bridge host, for the tests that
// launch "the app": it serves the bridge socket under the current HOME with
// the in-app MCP server over the index given by --db, until SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Bridge/BridgePeerCheck.hpp"
#include "Bridge/CodeSignature.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"
#include "BridgeServer/BridgeServer.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Server/MCPServer.hpp"
#include "Transport/Log.hpp"

int main(int argc, char** argv) {
    using namespace velmora;
    if (argc != 3 || std::string(argv[1]) != "--db") {
        std::fputs("usage: velmora-bridge-test-host --db <index>\n", stderr);
        return 64;
    }
    Log::component = "Velmora bridge";
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    VelmoraPaths::preparePrivateDirectory(VelmoraBridgePaths::runDirectory());
    MCPServer app(argv[2], MCPServer::AppHost{});
    BridgeServer server(VelmoraBridgePaths::socketURL().string(), app, ::getuid(),
                        BridgePeerCheck::codeSignature(CodeSignature::selfTeamID()));
    try {
        server.start();
    } catch (const std::exception& error) {
        Log::error(error.what());
        return 1;
    }
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    std::filesystem::remove(VelmoraBridgePaths::socketURL());
    return 0;
}
