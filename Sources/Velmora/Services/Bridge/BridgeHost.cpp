// Starting, serving and stopping the bridge.
#include "Services/Bridge/BridgeHost.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "Bridge/BridgePeerCheck.hpp"
#include "Bridge/CodeSignature.hpp"
#include "Bridge/UnixSocket.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"
#include "BridgeServer/BridgeServer.hpp"
#include "Model/DescribeError.hpp"
#include "Model/L10n.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/VelmoraPaths.hpp"
#include "Server/MCPServer.hpp"
#include "Services/Bridge/ReclaimHandOffHop.hpp"
#include "Services/Bridge/ReclaimHandOffOpener.hpp"
#include "Services/Bridge/ShowWindowCall.hpp"
#include "Services/Bridge/StaleSocket.hpp"
#include "Services/Bridge/StartScanCall.hpp"
#include "State/VelmoraAppState.hpp"
#include "Transport/Log.hpp"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* componentName = "Velmora bridge";

void couldNotStart(const fs::path& socket, const std::string& why) {
    Log::error("bridge: could not start on " + socket.string() + ": " + why);
}

// Runs the work on the main thread while the state lives; never waits.
void onMainThread(const QPointer<VelmoraAppState>& state, std::function<void(VelmoraAppState&)> work) {
    auto* main = QCoreApplication::instance();
    if (main == nullptr) return;
    QMetaObject::invokeMethod(
        main,
        [state, work = std::move(work)] {
            if (state) work(*state);
        },
        Qt::QueuedConnection);
}

// Holds the check and the listen of one copy apart from another's: two
// copies started together must not both find the path free or both take a
// socket that is still being set up for a dead one. The lock is tried, never
// waited for blindly: a copy that holds it and hangs must not hang this one.
class StartLock {
public:
    StartLock(const fs::path& socket, std::stop_token stop, std::chrono::milliseconds wait) {
        const fs::path path = socket.string() + ".lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!stop.stop_requested()) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            if (std::chrono::steady_clock::now() >= deadline) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~StartLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

    // Without a lock file (an unwritable folder) the start goes on unguarded,
    // as before; a lock held elsewhere past the wait stops it.
    bool heldOrAbsent() const { return held_ || fd_ < 0; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// Runs the hook with the answer's scan id on every way out of a start_scan line.
class ScanStartAnswer {
public:
    explicit ScanStartAnswer(const BridgeHost::Hooks& hooks) : hooks_(hooks) {}
    ~ScanStartAnswer() {
        if (!hooks_.onScanStartAnswered) return;
        try {
            hooks_.onScanStartAnswered(scanId);
        } catch (...) {
            Log::error("bridge: the scan count could not be updated");
        }
    }
    ScanStartAnswer(const ScanStartAnswer&) = delete;
    ScanStartAnswer& operator=(const ScanStartAnswer&) = delete;

    std::optional<std::string> scanId;

private:
    const BridgeHost::Hooks& hooks_;
};

}  // namespace

BridgeHost& BridgeHost::shared() {
    static BridgeHost host;
    return host;
}

BridgeHost::BridgeHost() = default;

BridgeHost::~BridgeHost() {
    // Normally the termination step stopped it already.
    if (!stop(std::chrono::steady_clock::now() + std::chrono::seconds(2))) {
        // Its threads still run: what they use must stay.
        new std::shared_ptr<MCPServer>(std::move(mcp_));
    }
}

bool BridgeHost::hasServer() const {
    std::lock_guard guard(lock_);
    return server_ != nullptr;
}

std::optional<fs::path> BridgeHost::socketPath() const {
    std::lock_guard guard(lock_);
    if (!server_) return std::nullopt;
    return fs::path(server_->socketPath());
}

std::size_t BridgeHost::linesInFlight() const {
    std::lock_guard guard(lock_);
    return inFlight_;
}

bool BridgeHost::isLive(const std::string& path) {
    if (path.size() > UnixSocket::maxPathBytes) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
    // A listener whose queue is full (EAGAIN), or a connect still under way
    // or interrupted, counts as served, so that a live socket is never taken
    // for dead and removed; only a refusal or no socket at all is dead.
    const bool live = result == 0 || errno == EAGAIN || errno == EINPROGRESS || errno == EINTR;
    ::close(fd);
    return live;
}

void BridgeHost::logOwnedElsewhere(const std::string& path) {
    if (Log::component != componentName) Log::component = componentName;
    Log::info("bridge: another Velmora instance owns " + path + "; not starting");
}

void BridgeHost::prepareRunDirectory(const fs::path& runDirectory) {
    VelmoraPaths::preparePrivateDirectory(runDirectory.parent_path());
    fs::create_directories(runDirectory);
    fs::permissions(runDirectory, fs::perms::owner_all, fs::perm_options::replace);
}

std::optional<std::string> BridgeHost::handleLine(const std::string& line, const Handle& handle,
                                                  const Hooks& hooks) {
    // Agents always read English, whatever language the windows speak.
    const L10n::ForceEnglish english;
    const auto handled = [&]() -> std::optional<std::string> {
        try {
            return handle(line);
        } catch (const std::exception& error) {
            Log::error(std::string("bridge: a request failed: ") + error.what());
        } catch (...) {
            Log::error("bridge: a request failed");
        }
        return std::nullopt;
    };
    if (auto reply = ShowWindowCall::reply(line)) {
        if (hooks.onShowWindow) hooks.onShowWindow();
        return reply;
    }
    if (!StartScanCall::matches(line)) return handled();
    if (hooks.onScanStarting) {
        try {
            hooks.onScanStarting();
        } catch (...) {
            Log::error("bridge: the scan count could not be updated");
        }
    }
    ScanStartAnswer answer(hooks);
    auto response = handled();
    answer.scanId = StartScanCall::runningScanId(response);
    return response;
}

bool BridgeHost::enter() {
    std::lock_guard guard(lock_);
    if (quitting_.stop_requested() || !mcp_) return false;
    ++inFlight_;
    return true;
}

void BridgeHost::leave() {
    std::lock_guard guard(lock_);
    --inFlight_;
    idle_.notify_all();
}

bool BridgeHost::waitUntilIdle(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock guard(lock_);
    return idle_.wait_until(guard, deadline, [this] { return inFlight_ == 0; });
}

std::optional<std::string> BridgeHost::serveLine(const std::string& line) {
    if (!enter()) return std::nullopt;
    std::shared_ptr<MCPServer> mcp;
    {
        std::lock_guard guard(lock_);
        mcp = mcp_;
    }
    auto response = handleLine(
        line, [&mcp](const std::string& text) { return mcp->handle(text); }, hooks_);
    leave();
    return response;
}

BridgeHost::Outcome BridgeHost::start(std::shared_ptr<IndexStore> store, Hooks hooks,
                                      const fs::path& socketPath, const fs::path& databasePath,
                                      std::stop_token stop, std::chrono::milliseconds lockWait) {
    if (hasServer()) return Outcome::alreadyServing;
    // Set once, before any thread of ours logs.
    if (Log::component != componentName) Log::component = componentName;
    const std::string socket = socketPath.string();
    try {
        prepareRunDirectory(socketPath.parent_path());
    } catch (...) {
        couldNotStart(socketPath, describeError(std::current_exception()));
        return Outcome::failed;
    }
    const StartLock startLock(socketPath, stop, lockWait);
    if (stop.stop_requested()) return Outcome::failed;
    if (!startLock.heldOrAbsent()) {
        couldNotStart(socketPath, "another copy holds the start lock and does not let it go");
        return Outcome::failed;
    }
    switch (StaleSocket::kind(socket)) {
        case StaleSocket::Kind::nothing:
            break;
        case StaleSocket::Kind::socket:
            if (isLive(socket)) {
                logOwnedElsewhere(socket);
                return Outcome::ownedElsewhere;
            }
            try {
                StaleSocket::unlinkSocket(socket);
            } catch (const std::exception& error) {
                couldNotStart(socketPath, error.what());
                return Outcome::failed;
            }
            break;
        case StaleSocket::Kind::other:
            Log::error("bridge: " + socket + " is not a socket (or cannot be read); not starting");
            return Outcome::notASocket;
    }
    // A scan's end reaches the application only while the host serves, and
    // the stop waits for one under way: the scan's thread outlives the call.
    ToolContext::ScanEnded scanEnded;
    if (hooks.onScanEnded) {
        scanEnded = [this, ended = hooks.onScanEnded](const std::string& scanId) {
            if (!enter()) return;
            try {
                ended(scanId);
            } catch (...) {
                Log::error("bridge: the end of scan " + scanId + " could not be reported");
            }
            leave();
        };
    }
    auto mcp = std::make_shared<MCPServer>(
        databasePath.string(), MCPServer::AppHost{std::move(store), std::move(scanEnded), hooks.handOff});
    auto server = std::make_unique<BridgeServer>(socket, ::getuid(),
                                                 BridgePeerCheck::codeSignature(CodeSignature::selfTeamID()),
                                                 [this](const std::string& line) { return serveLine(line); });
    {
        std::lock_guard guard(lock_);
        hooks_ = std::move(hooks);
        mcp_ = mcp;
        quitting_ = std::stop_source();
    }
    try {
        server->start();
    } catch (...) {
        couldNotStart(socketPath, describeError(std::current_exception()));
        std::lock_guard guard(lock_);
        mcp_.reset();
        return Outcome::failed;
    }
    std::lock_guard guard(lock_);
    server_ = std::move(server);
    return Outcome::serving;
}

BridgeHost::Hooks BridgeHost::appHooks(VelmoraAppState& refreshing,
                                       std::function<std::stop_token()> quitting) {
    const QPointer<VelmoraAppState> state(&refreshing);
    Hooks hooks;
    hooks.onScanStarting = [state] {
        onMainThread(state, [](VelmoraAppState& s) { s.watch().bridgedScanStarting(); });
    };
    hooks.onScanStartAnswered = [state](const std::optional<std::string>& scanId) {
        onMainThread(state, [scanId](VelmoraAppState& s) { s.watch().bridgedScanStartAnswered(scanId); });
    };
    hooks.onScanEnded = [state](const std::string& scanId) {
        onMainThread(state, [scanId](VelmoraAppState& s) {
            s.watch().bridgedScanEnded(scanId);
            // The scan shows in the list, and opens when it is the newer default.
            s.followNewerScan([&s, scanId] {
                const auto& scans = s.scans();
                if (std::any_of(scans.begin(), scans.end(),
                                [&](const ScanSummary& scan) { return scan.scanId == scanId; }))
                    AppLog::info("bridge: the scan list shows " + scanId);
            });
        });
    };
    hooks.handOff = [state, quitting = std::move(quitting)](const ReclaimHandOffRequest& request,
                                                            std::stop_token stop) {
        return ReclaimHandOffHop::onMainActor(
            QCoreApplication::instance(),
            [state, request](std::stop_token hopStop, ReclaimHandOffHop::Answered answered) {
                if (!state) return answered(ReclaimHandOffHop::timedOut());
                ReclaimHandOffOpener::shared().open(request, *state, hopStop, std::move(answered));
            },
            stop, quitting ? quitting() : std::stop_token());
    };
    return hooks;
}

void BridgeHost::start(std::shared_ptr<IndexStore> store, VelmoraAppState& refreshing) {
    started_ = true;
    auto hooks = appHooks(refreshing, [this] {
        std::lock_guard guard(lock_);
        return quitting_.get_token();
    });
    hooks.onShowWindow = [this] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                if (onShowWindowRequested) onShowWindowRequested();
            },
            Qt::QueuedConnection);
    };
    startInBackground(std::move(store), std::move(hooks), VelmoraBridgePaths::socketURL(),
                      VelmoraPaths::defaultDatabaseURL(), [this](Outcome outcome) {
                          if (outcome == Outcome::ownedElsewhere && onOwnedElsewhere) onOwnedElsewhere();
                      });
}

void BridgeHost::startInBackground(std::shared_ptr<IndexStore> store, Hooks hooks, const fs::path& socketPath,
                                   const fs::path& databasePath, std::function<void(Outcome)> done) {
    if (startThread_.joinable()) return;
    // Set here, before the start thread or the server's threads log.
    if (Log::component != componentName) Log::component = componentName;
    // The thread starts once it is stored, so that the stop always finds it.
    startThread_ = std::jthread([this, store = std::move(store), hooks = std::move(hooks), socketPath,
                                 databasePath, done = std::move(done)](std::stop_token stop) mutable {
        const Outcome outcome = start(std::move(store), std::move(hooks), socketPath, databasePath, stop);
        if (stop.stop_requested() || !done) return;
        auto* main = QCoreApplication::instance();
        if (main == nullptr) return;
        QMetaObject::invokeMethod(
            main, [done = std::move(done), outcome] { done(outcome); }, Qt::QueuedConnection);
    });
}

bool BridgeHost::stop(std::chrono::steady_clock::time_point deadline) {
    // A start under way gives up and ends first: it waits only on its stop,
    // a start lock it tries and a listen that does not block.
    if (startThread_.joinable()) {
        startThread_.request_stop();
        startThread_.join();
    }
    std::unique_ptr<BridgeServer> server;
    std::shared_ptr<MCPServer> mcp;
    {
        std::lock_guard guard(lock_);
        server = std::move(server_);
        mcp = mcp_;
        // Hand-offs waiting for the main thread give up: it no longer answers.
        quitting_.request_stop();
    }
    if (!server) return true;
    server->stop();
    try {
        StaleSocket::unlinkSocket(server->socketPath());
    } catch (...) {
        // The socket file stays; the next start finds it dead and removes it.
    }
    const auto left = [&] {
        return std::max(std::chrono::steady_clock::duration::zero(),
                        deadline - std::chrono::steady_clock::now());
    };
    bool ended = waitUntilIdle(deadline) && mcp->context().waitForCalls(left());
    if (ended) {
        (void)mcp->context().tracker().stopRunning(left());
        ended = !mcp->context().tracker().currentRunningId().has_value() && waitUntilIdle(deadline);
    }
    if (!ended) {
        // Still in use: neither the server nor the MCP server may go.
        Log::error("bridge: requests or scans still run; leaving without waiting for them");
        (void)server.release();
        return false;
    }
    server.reset();
    {
        std::lock_guard guard(lock_);
        mcp_.reset();
    }
    mcp.reset();
    return true;
}

}  // namespace velmora
