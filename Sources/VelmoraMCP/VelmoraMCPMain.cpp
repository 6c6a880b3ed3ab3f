/*
 * Starts the MCP server process: reads the arguments, decides whether calls may be forwarded to
 * the app, and serves requests over stdin and stdout until the input ends or SIGTERM arrives.
 * Arguments are checked completely before anything is started. After that the order matters:
 * SIGPIPE is ignored and the termination pipe is ready before the journal and server exist, and
 * the journal must outlive the server that reports scan roots to it. The signal handler shares
 * only the pipe with the rest of the program.
 */
#include "VelmoraMCPMain.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "Bridge/AppLauncher.hpp"
#include "Bridge/BridgeLink.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"
#include "ChangeJournal/ChangeJournal.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/ProductConfig.hpp"
#include "Model/StandardPath.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Prompts/PromptRegistry.hpp"
#include "Protocol/ServerInfo.hpp"
#include "Server/MCPServer.hpp"
#include "Transport/LineWriter.hpp"
#include "Transport/Log.hpp"
#include "Transport/StdioTransport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Written to from the SIGTERM handler; the stdin reader watches the other end.
int terminationPipe[2] = {-1, -1};

// Runs in the middle of arbitrary code, so it uses nothing but write, which is async-signal-safe,
// and restores errno for the code it interrupted. The pipe is non-blocking, so a full one cannot
// hang the handler; the lost byte does not matter because earlier ones are still waiting to be
// read.
extern "C" void onTerminate(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(terminationPipe[1], &byte, 1);
    errno = saved;
}

// Writes straight to the descriptor and loops because write may accept only part of the text. An
// interrupted call is retried; any other failure drops the rest silently.
void writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The message and help go to stderr, leaving stdout empty for a client that reads protocol
// messages there.
[[noreturn]] void exitUsage(const std::string& message) {
    writeAll(2, "velmora-mcp: " + message + "\n\n" + VelmoraMCPMain::usage() + "\n");
    std::exit(64);
}

// An option's value is the next argument, unless that looks like an option
// itself: "--db --no-bridge" would otherwise serve an index named "--no-bridge".
bool hasValue(const std::vector<std::string>& arguments, std::size_t i) {
    // Only a double dash counts as an option, so a value such as "-x" is accepted. An option in
    // last place has no value.
    return i + 1 < arguments.size() && !arguments[i + 1].starts_with("--");
}

// Wraps words into lines of at most `width` characters.
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the joining space. At width 10, "aaaa" and "bbbbb" make exactly 10 and share a
        // line, while a following "c" would make 12 and starts a new one. A word longer than the
        // width gets a line of its own, uncut.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    // The last line is added without a newline, so the caller decides what follows.
    return out + line;
}

#ifdef VELMORA_TEST_HOOKS
// Test builds only: with VELMORA_TEST_SCAN_GATE naming a FIFO, every scan job
// waits at its start until a writer sends a byte (or closes the FIFO), or
// until the scan is asked to stop, so that a test can hold a scan running.
void installTestScanGate(ToolContext& context) {
    const char* fifo = std::getenv("VELMORA_TEST_SCAN_GATE");
    if (!fifo || !*fifo) return;
    context.setScanGate([path = std::string(fifo)](const std::string&, std::stop_token stop) {
        // Without O_NONBLOCK, opening a FIFO for reading would block until a writer appears, and a
        // stop request would go unnoticed.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        while (!stop.stop_requested()) {
            // The wait is limited to 50 milliseconds so that the stop token is looked at again
            // between polls.
            pollfd entry{fd, POLLIN, 0};
            if (::poll(&entry, 1, 50) <= 0) continue;
            char byte = 0;
            if (::read(fd, &byte, 1) > 0 || (entry.revents & POLLHUP) != 0) break;
        }
        ::close(fd);
    });
}
#endif

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

}  // namespace

std::string VelmoraMCPMain::usage() {
    // This list is kept by hand, whereas the prompts below come from their registry. A tool added
    // elsewhere does not show up in the help until it is named here.
    static const std::vector<std::string> tools = {
        "list_scans",         "get_storage_overview",     "get_category_details",
        "investigate_folder", "get_date_range_breakdown", "growth_timeline",
        "explain_growth",     "disk_watch_status",        "list_apps",
        "get_app_details",    "list_dev_caches",          "list_unused",
        "preview_reclaim",    "open_reclaim_in_app",      "get_reclaim_history",
        "start_scan",         "get_scan_status"};
    std::vector<std::string> prompts;
    for (const auto& p : PromptRegistry::prompts()) prompts.push_back(p.name);
    const std::string closing = "Tools: " + joined(tools) + ". Prompts: " + joined(prompts) +
                                ". Resources: velmora://overview, velmora://scan/{id}/summary, "
                                "velmora://disk/watch. Nothing here can "
                                "delete or trash files: open_reclaim_in_app only opens a plan in the app, "
                                "and the user runs it there.";
    return "velmora-mcp " + std::string(ServerInfo::version) +
           ": Model Context Protocol server for Velmora (stdio).\n"
           "\n"
           "Usage:\n"
           "  velmora-mcp [--db <path>] [--no-bridge]   Serve MCP over stdin/stdout (launched by an MCP "
           "client)\n"
           "  velmora-mcp --help                        Show this help\n"
           "  velmora-mcp --version                     Show the version\n"
           "\n"
           "Options:\n"
           "  --db <path>       Index database to serve (default: ~/.velmora/index.sqlite).\n"
           "                    A custom path turns the app bridge off.\n"
           "  --no-bridge       Never forward to the Velmora app; run tools in this process.\n"
           "  --socket <path>   Bridge socket (default: ~/.velmora/run/velmora.sock).\n"
           "\n"
           "Environment:\n"
           "  VELMORA_MCP_BRIDGE=off       Same as --no-bridge.\n"
           "  VELMORA_MCP_LAUNCH_APP=0|1   Never / always launch the app when its socket is absent\n" +
           PlatformWords::system().adapt(
               "                               (default: launch, except from a .build "
               "folder).\n"
               "\n"
               "When the Velmora app is running, or can be launched hidden, tool calls "
               "run inside it with its Full Disk Access;\notherwise they read the index "
               "directly.\n") +
           "\n" + wrapped(closing, 88);
}

// Returns an empty function when launching is not allowed, so the decision is made once, here, and
// not at each call. An unset variable is passed on as no value, which keeps it distinct from one
// set to an empty string.
BridgeLink::Launcher VelmoraMCPMain::launcher() {
    const char* setting = std::getenv("VELMORA_MCP_LAUNCH_APP");
    const auto mayLaunch = AppLauncher::mayLaunch(
        setting ? std::optional<std::string>(setting) : std::nullopt, AppLauncher::ownExecutable());
    if (!mayLaunch) return nullptr;
    return [] { return AppLauncher::openHidden(ProductConfig::bundleIdentifier()); };
}

int VelmoraMCPMain::run(const std::vector<std::string>& arguments) {
    const char* bridgeEnv = std::getenv("VELMORA_MCP_BRIDGE");
    // Only the exact text "off" disables the bridge; other values, "OFF" included, leave it
    // allowed.
    bool bridgeAllowed = !(bridgeEnv && std::string(bridgeEnv) == "off");
    std::optional<std::string> database;
    std::optional<std::string> socket;

    // Arguments take effect from left to right. "--help --bogus" prints the help and returns 0,
    // while "--bogus --help" ends as a usage error. A repeated --db or --socket keeps the last
    // value.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") {
            writeAll(1, usage() + "\n");
            return 0;
        }
        if (a == "--version") {
            writeAll(1, "velmora-mcp " + std::string(ServerInfo::version) + "\n");
            return 0;
        }
        // Prints the tool manifest as JSON and returns before any database, bridge or journal is
        // set up.
        if (a == "--manifest-tools") {
            writeAll(1, MCPServer::manifestToolsJSON() + "\n");
            return 0;
        }
        if (a == "--db") {
            if (!hasValue(arguments, i)) exitUsage("--db requires a path");
            // Making the path absolute gives even a bare "x.sqlite" a parent folder, which the
            // check after the loop depends on. The increment consumes the value so that it is not
            // parsed as an option.
            database = fs::absolute(StandardPath::expandingTilde(arguments[++i])).string();
        } else if (a == "--socket") {
            if (!hasValue(arguments, i)) exitUsage("--socket requires a path");
            socket = StandardPath::expandingTilde(arguments[++i]);
        } else if (a == "--no-bridge") {
            bridgeAllowed = false;
        } else {
            exitUsage("unknown argument " + VisibleName::of(a));
        }
    }

    // An index in a folder that does not exist can never be opened: say so
    // now, not at the first tool call.
    if (database && !fs::is_directory(fs::path(*database).parent_path())) {
        writeAll(2, "velmora-mcp: the folder of --db does not exist: " +
                        VisibleName::of(fs::path(*database).parent_path().string()) + "\n");
        return 1;
    }

    ::signal(SIGPIPE, SIG_IGN);
    const std::string defaultPath = VelmoraPaths::defaultDatabaseURL().string();
    const std::string served = database.value_or(defaultPath);
    // A custom database turns the bridge off unless a socket is named as well. Both paths are
    // standardised first, so another spelling of the default path still counts as the default.
    // --no-bridge wins over --socket.
    const bool wantsBridge =
        bridgeAllowed &&
        (StandardPath::standardized(served) == StandardPath::standardized(defaultPath) || socket);
    std::shared_ptr<BridgeLink> bridge;
    if (wantsBridge) {
        bridge = std::make_shared<BridgeLink>(socket.value_or(VelmoraBridgePaths::socketURL().string()),
                                              launcher(), launchWaitSeconds, callTimeoutSeconds);
    }
    Log::info("serving " + served + " (version " + std::string(ServerInfo::version) + ", bridge " +
              (bridge ? "on" : "off") + ")");

    // The pipe has to exist before the handler is installed, because the handler writes to it. If
    // creating it fails, SIGTERM keeps its previous disposition and the descriptors stay -1.
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action {};
        action.sa_handler = onTerminate;
        sigemptyset(&action.sa_mask);
        // System calls that can be restarted resume after the handler, so SIGTERM does not surface
        // as EINTR there; the byte in the pipe carries the request instead.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, nullptr);
    }

    // While the server runs it records file changes below the home folder
    // and the folders its scans read, so that a later scan of them reads only
    // what changed. One process records at a time (the application, or
    // another server, may hold the journal; this one then takes over when
    // that one ends).
    ChangeJournal journal(ChangeJournalOptions::standard({}));
    // The journal is declared before the server, so on a normal return it is destroyed after it.
    // The callback below holds a reference to it and relies on that order.
    journal.start();
    MCPServer server(served, bridge);
    // Set before run, so the first scan already reports its roots to the journal.
    server.context().setScanStarting(
        [&journal](const std::vector<std::string>& roots) { journal.addRoots(roots); });
#ifdef VELMORA_TEST_HOOKS
    installTestScanGate(server.context());
#endif
    LineWriter output(1, false);
    // Reads requests from stdin and gets the read end of the termination pipe, so that SIGTERM can
    // end the wait for input.
    StdioTransport input(0, terminationPipe[0]);
    // Blocks for the whole life of the server; the code below runs only once serving has ended.
    server.run(input, output);
    if (input.stopped()) {
        // Requests still running after SIGTERM may hold the server: leave at once.
        ::_exit(0);
    }
    return 0;
}

}  // namespace velmora
