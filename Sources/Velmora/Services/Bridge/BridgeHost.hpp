// The application's end of the bridge that velmora-mcp talks to: prepares the
// run folder, decides whether this copy may serve the socket (nothing there,
// a socket nobody serves any more, a live socket of another copy, something
// that is not a socket), and serves every request line with an in-app MCP
// server over the application's open index, in English. It watches the
// start_scan calls passing through, so that the disk watch counts the scans
// agents run inside the application, and hands agents' proposals to the
// hand-off opener on the main thread.
//
// Threads: start() and stop() are called on the main thread. The
// application's start does its work (the start lock, the look at a socket
// left at the path, the listen) on a thread of its own, so that a stuck
// owner of the socket or of the lock never freezes the windows; the general
// start runs where it is called. Request lines are handled on the bridge
// server's threads. The hooks run on those threads too: the application's
// hooks post their work to the main thread.
//
// Termination: stop() stops the server, waits for the request lines still
// being handled and the tool calls still running, then stops and joins the
// scans agents started (a scan's end hook included: once the stop began, the
// hook no longer reaches the application), all within one deadline; only then
// may the state and the index go. When it answers false, something still runs
// and the caller must leave without tearing anything down.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "Tools/ToolContext.hpp"

namespace velmora {

class BridgeServer;
class IndexStore;
class MCPServer;
class VelmoraAppState;

class BridgeHost {
public:
    struct Hooks {
        // Before a start_scan call is handled.
        std::function<void()> onScanStarting;
        // After it was answered (also when it failed, threw or was dropped):
        // the running scan's id, or none.
        std::function<void(const std::optional<std::string>& scanId)> onScanStartAnswered;
        // A scan an agent started in the application ended.
        ToolContext::ScanEnded onScanEnded;
        // open_reclaim_in_app's hand-off; optional.
        ToolContext::HandOff handOff;
        // Another start of the application asked for the window (ShowWindowCall); optional.
        std::function<void()> onShowWindow;
    };

    enum class Outcome {
        serving,         // this copy serves the socket
        alreadyServing,  // it did already
        ownedElsewhere,  // another copy serves it
        notASocket,      // something else sits at the path
        failed,          // the folder, the stale socket or the listen failed
    };

    // Request lines to reply bytes (the in-app MCP server's handle()).
    using Handle = std::function<std::optional<std::string>(const std::string& line)>;

    static BridgeHost& shared();
    BridgeHost();
    ~BridgeHost();
    BridgeHost(const BridgeHost&) = delete;
    BridgeHost& operator=(const BridgeHost&) = delete;

    // The application's start: its hooks over the state's disk watch, scan
    // list and the hand-off opener. Returns at once; the start runs on the
    // host's start thread, and another copy owning the socket calls
    // `onOwnedElsewhere` on the main thread when it is set.
    void start(std::shared_ptr<IndexStore> store, VelmoraAppState& refreshing);
    // The same off the main thread, at the given socket; `done` gets the
    // outcome on the main thread (while the application object lives).
    void startInBackground(std::shared_ptr<IndexStore> store, Hooks hooks,
                           const std::filesystem::path& socketPath, const std::filesystem::path& databasePath,
                           std::function<void(Outcome)> done);
    // The general start, at the given socket, for the index at `databasePath`.
    // Waits at most `lockWait` for another copy's start lock (failed past it),
    // and gives up when `stop` is requested meanwhile.
    Outcome start(std::shared_ptr<IndexStore> store, Hooks hooks, const std::filesystem::path& socketPath,
                  const std::filesystem::path& databasePath, std::stop_token stop = {},
                  std::chrono::milliseconds lockWait = std::chrono::seconds(10));

    // Whether the application's start ran (whatever its outcome).
    bool started() const { return started_; }
    bool hasServer() const;
    std::optional<std::filesystem::path> socketPath() const;
    // The in-app MCP server while one serves (tests look at its scans).
    MCPServer* mcpServer() const { return mcp_.get(); }

    // The termination step, bounded by `deadline`; true when everything that
    // used the index has ended. Removes the socket file. Harmless without a server.
    bool stop(std::chrono::steady_clock::time_point deadline);

    // Called when the start finds the socket served by another copy.
    std::function<void()> onOwnedElsewhere;
    // Called on the main thread when another start asks this copy for its window.
    std::function<void()> onShowWindowRequested;

    // Whether something accepts connections at the path; never for a path
    // longer than a socket address holds (103 bytes). Never waits: a
    // listener whose queue is full counts as live.
    static bool isLive(const std::string& path);
    // Logs, as the bridge, that another copy serves the socket at `path`.
    static void logOwnedElsewhere(const std::string& path);

    // The application's hooks: the disk watch's counts and the scan list,
    // changed on the main thread, and the hand-off opener reached through the
    // main-thread hop (which gives up once `quitting` is stopped).
    static Hooks appHooks(VelmoraAppState& state, std::function<std::stop_token()> quitting);

    // One request line: English throughout, a showWindow request answered
    // here (after its hook), and for a start_scan call the two scan hooks
    // around it, the second on every way out. Never throws.
    static std::optional<std::string> handleLine(const std::string& line, const Handle& handle,
                                                 const Hooks& hooks);

    // Request lines being handled and scan end hooks running now.
    std::size_t linesInFlight() const;

private:
    static void prepareRunDirectory(const std::filesystem::path& runDirectory);
    std::optional<std::string> serveLine(const std::string& line);
    // Counts work that uses the application while the host serves; false
    // (and nothing counted) once the stop began.
    bool enter();
    void leave();
    // Waits until nothing counted runs, at most until `deadline`.
    bool waitUntilIdle(std::chrono::steady_clock::time_point deadline);

    bool started_ = false;
    mutable std::mutex lock_;
    std::condition_variable idle_;
    std::size_t inFlight_ = 0;
    Hooks hooks_;
    std::stop_source quitting_;
    std::shared_ptr<MCPServer> mcp_;
    std::unique_ptr<BridgeServer> server_;
    // The application's start, while it runs or until the stop joins it.
    std::jthread startThread_;
};

}  // namespace velmora
