// Decides which engine answers on Docker Desktop's socket and on the shared
// system socket, and reads Docker Desktop's disk usage when it answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Docker/DockerEngineState.hpp"
#include "Platform/DockerCommand.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

struct DockerEngineProbe {
    using SocketExists = std::function<bool(const std::string&)>;

    struct Check {
        DockerEngineState state;
        std::optional<std::string> fallbackHost;  // "unix://" + an absolute socket path
        bool operator==(const Check&) const = default;
    };

    static constexpr std::string_view unknownEngineName = "an unknown engine";

    std::string home;
    ToolLocator locator;
    DockerRun run;
    SocketExists socketExists;
    std::string sharedSocket;
    double versionTimeout = 4;
    double usageTimeout = 12;
    // Where Docker Desktop keeps its sockets; a static table that outlives the probe.
    const PlatformPathRules* rules = &PlatformPathRules::system();

    DockerEngineProbe(std::string home, ToolLocator locator, DockerRun run, std::string sharedSocket,
                      double versionTimeout, double usageTimeout,
                      SocketExists socketExists = defaultSocketExists,
                      const PlatformPathRules& rules = PlatformPathRules::system());

    // lstat succeeds: any kind of file, a dangling link included.
    static bool defaultSocketExists(const std::string& path);
    // Docker Desktop's socket under the home folder: the first of its own
    // sockets that exists, else the first of them.
    static std::string desktopSocket(const std::string& home,
                                     const PlatformPathRules& rules = PlatformPathRules::system());
    std::string defaultHost() const { return "unix://" + desktopSocket(home, *rules); }

    Check check() const;
    DockerEngineState probe() const { return check().state; }

    std::optional<std::string> fallbackHost(bool ownAnsweredOther) const;
    // The sockets to ask, in order: Docker Desktop's socket `own`, its other
    // own sockets that exist, then the shared socket unless it is one of them.
    std::vector<std::string> candidateSockets(const std::string& own) const;
    DockerEngineState usage(const std::string& docker, const std::string& host, const DockerVersion& version) const;

    // Readers of docker's answers (`version` and `system df` with
    // "--format {{json .}}") and of its size texts ("1.2GB").
    static std::optional<DockerVersion> parseVersion(std::string_view text);
    static DockerUsage parseUsage(std::string_view text);
    static std::optional<int64_t> parseSize(std::string_view text);
};

}  // namespace velmora
