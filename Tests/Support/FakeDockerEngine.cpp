/*
 * Answers Docker API requests on a Unix socket from canned and test-supplied data. One thread runs
 * serve(), which takes a connection, lets answer() read a single request and write the reply, and
 * closes it. Tests set images, containers and reclaimed bytes from their own thread and read back
 * the request log, so lock_ guards all of that shared state. Destruction wakes the thread through
 * an eventfd.
 */
#include "FakeDockerEngine.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora::test {

namespace {

// Returns a listening descriptor that the caller must close. bind creates the socket file and
// fails when the path already exists, which ends in an exception.
int bindUnixSocket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The check uses >= because the terminating zero copied below needs a byte of its own.
    if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0) {
        close(fd);
        throw std::runtime_error("cannot listen on " + path);
    }
    return fd;
}

// Content-Length counts the bytes of the body as passed, and "Connection: close" matches serve(),
// which closes after one reply.
std::string reply(const std::string& status, const std::string& body, const std::string& apiVersion) {
    return "HTTP/1.1 " + status + "\r\nApi-Version: " + apiVersion +
           "\r\nOstype: linux\r\nDocker-Experimental: false\r\nContent-Type: "
           "application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Sizes chosen so that docker prints them exactly: 2GB of unused images,
// 5MB of stopped containers, 300MB of unused volumes, 1.5GB of build cache.
const char* kDiskUsage = R"json({"LayersSize":2000000000,
"Images":[{"Id":"sha256:1111111111111111111111111111111111111111111111111111111111111111","ParentId":"",
 "RepoTags":["old:1"],"RepoDigests":[],"Created":1700000000,"Size":2000000000,"SharedSize":0,
 "VirtualSize":2000000000,"Labels":{},"Containers":0}],
"Containers":[{"Id":"c1","Names":["/done"],"Image":"old:1","ImageID":"sha256:1111","Command":"true",
 "Created":1700000000,"Ports":[],"SizeRw":5000000,"SizeRootFs":2005000000,"Labels":{},"State":"exited",
 "Status":"Exited (0)","HostConfig":{"NetworkMode":"default"},"NetworkSettings":{"Networks":{}},"Mounts":[]}],
"Volumes":[{"Name":"data","Driver":"local","Mountpoint":"/var/lib/docker/volumes/data/_data","Labels":{},
 "Scope":"local","Options":{},"UsageData":{"Size":300000000,"RefCount":0}}],
"BuildCache":[{"ID":"b1","Parents":[],"Type":"regular","Description":"step","InUse":false,"Shared":false,
 "Size":1500000000,"CreatedAt":"2024-01-01T00:00:00Z","LastUsedAt":"2024-01-01T00:00:00Z","UsageCount":1}]})json";

}  // namespace

FakeDockerEngine::FakeDockerEngine(std::string socketPath, std::string platformName, std::string apiVersion)
    : socketPath_(std::move(socketPath)),
      platformName_(std::move(platformName)),
      apiVersion_(std::move(apiVersion)) {
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns; the connection waits in the queue.
    listener_ = bindUnixSocket(socketPath_);
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { serve(); });
}

// The write makes stopFd_ readable, which ends serve() at its next poll. The join comes before the
// closes because the thread still uses both descriptors, and a request being answered is finished
// first. The socket file outlives its descriptor, so it is unlinked separately.
FakeDockerEngine::~FakeDockerEngine() {
    uint64_t one = 1;
    (void)!write(stopFd_, &one, sizeof one);
    thread_.join();
    close(listener_);
    close(stopFd_);
    unlink(socketPath_.c_str());
}

// Returns a copy, so the caller can go through it while the thread adds more requests.
std::vector<std::string> FakeDockerEngine::requests() const {
    std::lock_guard guard(lock_);
    return requests_;
}

// Expects the logged form, method and path without version or query, such as "GET /images/json".
// The lock is taken inside requests(), not here.
bool FakeDockerEngine::received(const std::string& request) const {
    auto all = requests();
    return std::find(all.begin(), all.end(), request) != all.end();
}

// Replaces the whole list; a listing already being built finishes with the old one.
void FakeDockerEngine::setImages(std::vector<Image> images) {
    std::lock_guard guard(lock_);
    images_ = std::move(images);
}

// Once set, even to 0, every prune except that of networks reports this amount and one deleted
// entry.
void FakeDockerEngine::setSpaceReclaimed(long long bytes) {
    std::lock_guard guard(lock_);
    spaceReclaimed_ = bytes;
}

void FakeDockerEngine::setContainers(std::vector<Container> containers) {
    std::lock_guard guard(lock_);
    containers_ = std::move(containers);
}

void FakeDockerEngine::serve() {
    for (;;) {
        // No timeout is needed, since stopFd_ wakes the poll as well.
        pollfd polled[2] = {{listener_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        if (poll(polled, 2, -1) < 0) continue;
        // Checked before the listener, so connections still queued at shutdown get no answer.
        if (polled[1].revents != 0) return;
        int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Connections are answered one after the other, so the log keeps the order in which they
        // were handled.
        answer(connection);
        close(connection);
    }
}

// Gives the JSON for image and container paths, or nothing, which answer() turns into a 404. The
// lock is held for the whole call, so a caller must not hold it already.
std::optional<std::string> FakeDockerEngine::listing(const std::string& path) const {
    using nlohmann::json;
    std::lock_guard guard(lock_);
    auto imageJSON = [](const Image& image) {
        return json{{"Id", image.id},
                    {"ParentId", ""},
                    {"RepoTags", image.repoTags},
                    {"RepoDigests", json::array()},
                    {"Created", 1'700'000'000},
                    {"Size", image.size},
                    {"SharedSize", -1},
                    {"VirtualSize", image.size},
                    {"Labels", json::object()},
                    {"Containers", image.containers}};
    };
    // The two exact paths must come before the prefix tests: "/images/json" also starts with
    // "/images/" and ends with "/json", and the id length below would be 12 - 8 - 5, which wraps
    // around.
    if (path == "/images/json") {
        json list = json::array();
        for (const auto& image : images_) list.push_back(imageJSON(image));
        return list.dump();
    }
    if (path == "/containers/json") {
        json list = json::array();
        for (const auto& c : containers_) {
            list.push_back({{"Id", c.id},
                            {"Names", {"/" + c.id.substr(0, 8)}},
                            {"Image", c.configImage},
                            {"ImageID", c.imageId},
                            {"Command", "true"},
                            {"Created", 1'700'000'000},
                            {"Ports", json::array()},
                            {"Labels", json::object()},
                            {"State", "exited"},
                            {"Status", "Exited (0)"},
                            {"HostConfig", {{"NetworkMode", "default"}}},
                            {"NetworkSettings", {{"Networks", json::object()}}},
                            {"Mounts", json::array()}});
        }
        return list.dump();
    }
    const std::string suffix = "/json";
    // The size test comes first, so that the subtraction in compare cannot wrap around.
    if (path.size() <= suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    if (path.starts_with("/containers/")) {
        // For "/containers/abc/json" of 20 characters this takes 20 - 12 - 5 = 3 from position 12,
        // "abc".
        const std::string id = path.substr(12, path.size() - 12 - suffix.size());
        for (const auto& c : containers_) {
            // A container is also found by the start of its id, and the first match in list order
            // wins; images below need the full id.
            if (c.id == id || c.id.starts_with(id)) {
                return json{{"Id", c.id},
                            {"Name", "/" + c.id.substr(0, 8)},
                            {"Image", c.imageId},
                            {"Config", {{"Image", c.configImage}}},
                            {"State", {{"Status", "exited"}}}}
                    .dump();
            }
        }
        return std::nullopt;
    }
    if (path.starts_with("/images/")) {
        const std::string id = path.substr(8, path.size() - 8 - suffix.size());
        for (const auto& image : images_) {
            if (image.id != id) continue;
            json metadata = json::object();
            // An image without a tag time gets the year 1 value, which is Go's zero time.
            metadata["LastTagTime"] = image.lastTagTime.empty() ? "0001-01-01T00:00:00Z" : image.lastTagTime;
            return json{{"Id", image.id},
                        {"RepoTags", image.repoTags},
                        {"RepoDigests", json::array()},
                        {"Created", image.created},
                        {"Size", image.size},
                        {"Metadata", metadata},
                        {"Config", json::object()},
                        {"RootFS", {{"Type", "layers"}}}}
                .dump();
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void FakeDockerEngine::answer(int connection) {
    std::string request;
    char buffer[4096];
    // The header may arrive in pieces, so each read is appended and the whole text searched for
    // the blank line. A request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd polled{connection, POLLIN, 0};
        // The limit is 5 seconds for each wait. A client that stays silent or hangs up gets no
        // reply and no log entry, and serve() goes on with the next one.
        if (poll(&polled, 1, 5000) <= 0) return;
        ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const auto firstSpace = request.find(' ');
    const auto secondSpace = request.find(' ', firstSpace + 1);
    const std::string method = request.substr(0, firstSpace);
    // For "GET /v1.45/images/json?all=1 HTTP/1.1" the spaces are at 3 and 28. The query is cut
    // next, then the version prefix up to the second slash, which leaves "/images/json".
    std::string path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    path = path.substr(0, path.find('?'));
    if (path.starts_with("/v1.")) path = path.substr(path.find('/', 1));
    {
        // Logged before the reply is written, so a test that has its answer finds the request
        // here, including one that got a 404. The block releases the lock because the code below
        // takes it again.
        std::lock_guard guard(lock_);
        requests_.push_back(method + " " + path);
    }

    // The standard amounts passed in below equal the sizes in kDiskUsage, so a prune frees what
    // the disk usage listed.
    const auto reclaimed = [this](long long standard) {
        std::lock_guard guard(lock_);
        return std::to_string(spaceReclaimed_.value_or(standard));
    };
    // Without a set amount the list of deleted items is empty, although the standard bytes are
    // still reported.
    const auto deleted = [this](const char* one) {
        std::lock_guard guard(lock_);
        return std::string(spaceReclaimed_ ? one : "[]");
    };
    std::string body;
    // Routes go by path alone, and a prune leaves images_ and containers_ as they are.
    if (path == "/_ping") {
        body = "OK";
    } else if (path == "/version") {
        body = R"({"Platform":{"Name":")" + platformName_ + R"("},"Version":"26.1.1","ApiVersion":")" +
               apiVersion_ + R"(","MinAPIVersion":"1.24","Os":"linux","Arch":"amd64","KernelVersion":"6.6"})";
    } else if (path == "/system/df") {
        body = kDiskUsage;
    } else if (path == "/images/prune") {
        // After setSpaceReclaimed(5) this is
        // {"ImagesDeleted":[{"Deleted":"sha256:0123"}],"SpaceReclaimed":5}.
        body = R"({"ImagesDeleted":)" + deleted(R"([{"Deleted":"sha256:0123"}])") + R"(,"SpaceReclaimed":)" +
               reclaimed(2000000000) + "}";
    } else if (path == "/containers/prune") {
        body = R"({"ContainersDeleted":)" + deleted(R"(["c0123"])") + R"(,"SpaceReclaimed":)" +
               reclaimed(5000000) + "}";
    } else if (path == "/volumes/prune") {
        body = R"({"VolumesDeleted":)" + deleted(R"(["v0123"])") + R"(,"SpaceReclaimed":)" +
               reclaimed(300000000) + "}";
    } else if (path == "/build/prune") {
        body = R"({"CachesDeleted":)" + deleted(R"(["b0123"])") + R"(,"SpaceReclaimed":)" +
               reclaimed(1500000000) + "}";
    } else if (path == "/networks/prune") {
        body = R"({"NetworksDeleted":[]})";
    } else if (auto listed = listing(path)) {
        body = *listed;
    } else {
        std::string answer = reply("404 Not Found", R"({"message":"not here"})", apiVersion_);
        (void)!write(connection, answer.data(), answer.size());
        return;
    }
    // A HEAD reply must carry no body; clearing it before reply() makes Content-Length 0.
    if (method == "HEAD") body.clear();
    std::string answer = reply("200 OK", body, apiVersion_);
    (void)!write(connection, answer.data(), answer.size());
}

void leaveDeadSocket(const std::string& socketPath) {
    // Closing the listener does not remove the socket file, so the path stays and a connection to
    // it is refused.
    close(bindUnixSocket(socketPath));
}

}  // namespace velmora::test
