// A small Docker Engine API on a Unix socket for the real docker client to
// talk to: /_ping, /version (with a chosen platform name), /system/df and the
// prune calls. Every request line is logged. Serves one connection at a time
// on its own thread until destroyed.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

class FakeDockerEngine {
public:
    FakeDockerEngine(std::string socketPath, std::string platformName, std::string apiVersion = "1.45");
    ~FakeDockerEngine();
    FakeDockerEngine(const FakeDockerEngine&) = delete;
    FakeDockerEngine& operator=(const FakeDockerEngine&) = delete;

    // "METHOD /path" of every request, the API version prefix and the query removed.
    std::vector<std::string> requests() const;
    bool received(const std::string& request) const;

private:
    void serve();
    void answer(int connection);

    std::string socketPath_;
    std::string platformName_;
    std::string apiVersion_;
    int listener_ = -1;
    int stopFd_ = -1;
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// Binds a Unix socket at the path and closes it again, leaving the socket
// file behind with nothing listening: a stopped engine.
void leaveDeadSocket(const std::string& socketPath);

}  // namespace velmora::test
