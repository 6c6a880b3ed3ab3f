// A small Docker Engine API on a Unix socket for the real docker client to
// talk to: /_ping, /version (with a chosen platform name), /system/df, the
// prune calls, and the reads behind `image ls`, `ps -a`, `inspect` and
// `image inspect` over the images and containers a test sets. Every request
// line is logged. Serves one connection at a time on its own thread until
// destroyed.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace velmora::test {

class FakeDockerEngine {
public:
    struct Image {
        std::string id;                     // "sha256:" and 64 hexadecimal digits
        std::vector<std::string> repoTags;  // empty for a dangling image
        long long size = 0;                 // bytes
        long long containers = -1;          // -1: not counted (docker prints N/A)
        std::string created;                // RFC 3339, as the engine reports it
        std::string lastTagTime;            // RFC 3339; empty for never tagged
    };
    struct Container {
        std::string id;
        std::string imageId;      // the image it runs, "sha256:…"
        std::string configImage;  // the reference it was created from
    };

    FakeDockerEngine(std::string socketPath, std::string platformName, std::string apiVersion = "1.45");
    ~FakeDockerEngine();
    FakeDockerEngine(const FakeDockerEngine&) = delete;
    FakeDockerEngine& operator=(const FakeDockerEngine&) = delete;

    // "METHOD /path" of every request, the API version prefix and the query removed.
    std::vector<std::string> requests() const;
    bool received(const std::string& request) const;

    void setImages(std::vector<Image> images);
    void setContainers(std::vector<Container> containers);
    // Every prune then deletes one thing and answers `bytes` as its
    // SpaceReclaimed (by default prunes delete nothing and answer each its
    // own figure).
    void setSpaceReclaimed(long long bytes);

private:
    void serve();
    void answer(int connection);
    // The body of a listing or inspection of the set images and containers.
    std::optional<std::string> listing(const std::string& path) const;

    std::string socketPath_;
    std::string platformName_;
    std::string apiVersion_;
    int listener_ = -1;
    int stopFd_ = -1;
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
    std::vector<Image> images_;
    std::vector<Container> containers_;
    std::optional<long long> spaceReclaimed_;
    std::thread thread_;
};

// Binds a Unix socket at the path and closes it again, leaving the socket
// file behind with nothing listening: a stopped engine.
void leaveDeadSocket(const std::string& socketPath);

}  // namespace velmora::test
