// What the bridge tests share: standard error captured into a file (the
// bridge logs there), a raw socket client, and a test host that serves the
// bridge socket with the in-app MCP server over a fixture index, handing
// reclaim plans off through the application's planner. A host can hold
// chosen requests unanswered until it is released or destroyed.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Bridge/BridgePeerCheck.hpp"
#include "Bridge/CodeSignature.hpp"
#include "Bridge/UnixSocket.hpp"
#include "BridgeServer/BridgeServer.hpp"
#include "HandOff/ReclaimHandOffOpened.hpp"
#include "HandOff/ReclaimHandOffPlanner.hpp"
#include "Server/MCPServer.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Standard error goes to a file while the object lives.
class StderrCapture {
public:
    StderrCapture() : file_(dir_ / "stderr.txt") {
        saved_ = ::dup(2);
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture() { restore(); }
    // What was written so far.
    std::string text() const { return readFile(file_); }
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::size_t count(const std::string& piece) const {
        const std::string all = text();
        std::size_t n = 0;
        for (auto at = all.find(piece); at != std::string::npos; at = all.find(piece, at + 1)) ++n;
        return n;
    }

private:
    TempDir dir_;
    std::filesystem::path file_;
    int saved_ = -1;
};

// A connected socket that the test writes raw bytes to.
class RawClient {
public:
    explicit RawClient(const std::string& path) : fd_(UnixSocket::connect(path)) {}
    ~RawClient() { ::close(fd_); }
    void send(const std::string& bytes) const {
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

// Requests whose line the predicate picks wait until released.
class Hold {
public:
    explicit Hold(std::function<bool(const std::string&)> picks) : picks_(std::move(picks)) {}
    void passIfPicked(const std::string& line) {
        if (!picks_(line)) return;
        std::unique_lock guard(lock_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(guard, [&] { return released_; });
    }
    // Waits until a picked request arrived.
    bool waitForOne() {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(20), [&] { return waiting_ > 0; });
    }
    void release() {
        std::lock_guard guard(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::function<bool(const std::string&)> picks_;
    std::mutex lock_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool released_ = false;
};

struct TestHost {
    TestHost(const std::filesystem::path& database, std::string home, std::string socketPath,
             std::shared_ptr<Hold> hold = nullptr)
        : hold(std::move(hold)),
          app(database.string(),
              MCPServer::AppHost{nullptr,
                                 {},
                                 [this](const ReclaimHandOffRequest& request, std::stop_token) {
                                     const auto store = app.context().store();
                                     const auto route =
                                         ReclaimHandOffPlanner(*store, this->home).route(request);
                                     if (route.plan) {
                                         return ReclaimHandOffAnswer::openedPlan(
                                             ReclaimHandOffOpened::from(*route.plan), route.leftOut);
                                     }
                                     return ReclaimHandOffAnswer::refused(*route.refusal, route.leftOut);
                                 }}),
          server(std::move(socketPath), ::getuid(),
                 BridgePeerCheck::codeSignature(CodeSignature::selfTeamID()),
                 [this](const std::string& line) {
                     if (this->hold) this->hold->passIfPicked(line);
                     return app.handle(line);
                 }),
          home(std::move(home)) {}

    ~TestHost() {
        if (hold) hold->release();
    }

    std::shared_ptr<Hold> hold;
    MCPServer app;
    BridgeServer server;
    std::string home;
};

}  // namespace velmora::test
