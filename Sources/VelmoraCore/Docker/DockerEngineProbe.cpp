/*
 * Resolves the docker executable, lists the sockets worth asking, and asks them in turn for their
 * version until a Docker Desktop engine answers. That engine is then asked for its disk usage;
 * otherwise the outcomes gathered in the loop decide which state is reported. The fallback host is
 * offered only when Docker Desktop's own socket was not found to belong to another engine.
 */
#include "Docker/DockerEngineProbe.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "Docker/DockerAPIVersion.hpp"
#include "Docker/DockerSocketIdentity.hpp"
#include "Docker/DockerText.hpp"
#include "Model/OutputLines.hpp"

namespace velmora {

namespace {

// A path that cannot be resolved, such as a dangling link, stands for itself, so it can still be
// compared with others.
std::string realPathOrSelf(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

std::string under(const std::string& home, const std::string& relative) {
    if (!home.empty() && home.back() == '/') return home + relative;
    return home + "/" + relative;
}

}  // namespace

DockerEngineProbe::DockerEngineProbe(std::string home, ToolLocator locator, DockerRun run,
                                     std::string sharedSocket, double versionTimeout, double usageTimeout,
                                     SocketExists socketExists, const PlatformPathRules& rules)
    : home(std::move(home)),
      locator(std::move(locator)),
      run(std::move(run)),
      socketExists(std::move(socketExists)),
      sharedSocket(std::move(sharedSocket)),
      versionTimeout(versionTimeout),
      usageTimeout(usageTimeout),
      rules(&rules) {}

bool DockerEngineProbe::defaultSocketExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string DockerEngineProbe::desktopSocket(const std::string& home, const PlatformPathRules& rules) {
    const auto& sockets = rules.dockerDesktop.sockets;
    for (const auto& socket : sockets) {
        if (defaultSocketExists(under(home, socket))) return under(home, socket);
    }
    // With no existing socket the result is still a path, which callers use to build a host; a
    // table without sockets gets the built-in relative path.
    return sockets.empty() ? under(home, ".docker/run/docker.sock") : under(home, sockets.front());
}

// Absent when the own socket answered for another engine or its identity points elsewhere, so that
// later commands are not directed at a foreign engine.
std::optional<std::string> DockerEngineProbe::fallbackHost(bool ownAnsweredOther) const {
    if (ownAnsweredOther) return std::nullopt;
    if (DockerSocketIdentity::identify(desktopSocket(home, *rules), home, *rules).isElsewhere())
        return std::nullopt;
    return defaultHost();
}

std::vector<std::string> DockerEngineProbe::candidateSockets(const std::string& own) const {
    // Docker Desktop's socket first, then its other own sockets and the
    // shared one, each asked once however many links lead to it.
    std::vector<std::string> candidates;
    // Holds resolved paths for comparison, while the candidates keep their original spelling.
    // check() relies on that when it compares a candidate with `own`.
    std::vector<std::string> seen;
    auto add = [&](const std::string& socket) {
        if (!socketExists(socket)) return;
        const std::string real = realPathOrSelf(socket);
        if (std::find(seen.begin(), seen.end(), real) != seen.end()) return;
        seen.push_back(real);
        candidates.push_back(socket);
    };
    add(own);
    for (const auto& socket : rules->dockerDesktop.sockets) {
        if (under(home, socket) != own) add(under(home, socket));
    }
    // The shared socket is never the same file as one of Docker Desktop's.
    for (const auto& socket : rules->dockerDesktop.sockets)
        seen.push_back(realPathOrSelf(under(home, socket)));
    // The Desktop paths were put into `seen` just above, even those that do not exist. A shared
    // socket linking to one of them is therefore dropped here and not asked twice.
    add(sharedSocket);
    return candidates;
}

DockerEngineProbe::Check DockerEngineProbe::check() const {
    const auto docker = locator.resolve("docker");
    const std::string own = desktopSocket(home, *rules);
    if (!docker) {
        std::optional<std::string> fallback;
        // No command can be run without an executable, so the socket's identity alone decides
        // about the fallback.
        if (!DockerSocketIdentity::identify(own, home, *rules).isElsewhere()) fallback = defaultHost();
        return {DockerEngineState::notInstalled(), fallback};
    }

    const std::vector<std::string> candidates = candidateSockets(own);

    std::optional<std::string> engineName;
    bool ran = false;
    bool ownAnsweredOther = false;
    // The first name found is kept, so the earliest candidate with another engine names it in the
    // result.
    auto name = [&](std::string text) {
        if (!engineName) engineName = std::move(text);
    };
    for (const auto& candidate : candidates) {
        const bool isOwn = candidate == own;
        // A socket identified as belonging elsewhere is recorded without sending it a command.
        if (DockerSocketIdentity::identify(candidate, home, *rules).isElsewhere()) {
            name("another engine");
            if (isOwn) ownAnsweredOther = true;
            continue;
        }
        const std::string host = "unix://" + candidate;
        auto output = run(*docker, {"-H", host, "version", "--format", "{{json .}}"}, versionTimeout);
        if (!output) continue;
        // Set as soon as one command started, even if it then timed out; this separates a docker
        // that cannot start from an engine that stays silent.
        ran = true;
        if (output->timedOut) continue;
        auto version = parseVersion(output->stdout);
        // The first Docker Desktop answer ends the search, even if an earlier socket belonged to
        // another engine. No fallback is needed because the state carries the host.
        if (version && version->isDockerDesktop()) return {usage(*docker, host, *version), std::nullopt};
        if (version) {
            name(version->platformName.empty() ? "another engine" : version->platformName);
            if (isOwn) ownAnsweredOther = true;
        } else if (output->status == 0) {
            name(std::string(unknownEngineName));
            if (isOwn) ownAnsweredOther = true;
        }
    }

    const auto fallback = fallbackHost(ownAnsweredOther);
    // The order matters: a named engine outranks failed starts on other sockets. Having no
    // candidates at all means the daemon is down, not that docker cannot start.
    if (engineName) return {DockerEngineState::otherEngine(*docker, *engineName), fallback};
    if (!candidates.empty() && !ran) return {DockerEngineState::cannotStart(*docker), fallback};
    return {DockerEngineState::daemonDown(*docker), fallback};
}

// From here on Docker Desktop is known to be answering, so each failure becomes noBreakdown with a
// reason instead of a stopped engine.
DockerEngineState DockerEngineProbe::usage(const std::string& docker, const std::string& host,
                                           const DockerVersion& version) const {
    if (!DockerAPIVersion::isAtLeast(version.effectiveAPIVersion(), "1.25")) {
        return DockerEngineState::noBreakdown(docker, host, version, "This Docker is too old to report its disk usage.");
    }
    auto output = run(docker, {"-H", host, "system", "df", "--format", "{{json .}}"}, usageTimeout);
    if (!output) return DockerEngineState::noBreakdown(docker, host, version, "docker could not start.");
    if (output->timedOut) {
        // Converting a double outside the integer's range is undefined, so timeouts that are not
        // positive, are huge or are NaN show as 0. The default 12.0 gives "over 12 s".
        const auto seconds = usageTimeout > 0 && usageTimeout < 1e15 ? static_cast<int64_t>(usageTimeout) : int64_t{0};
        return DockerEngineState::noBreakdown(
            docker, host, version,
            "Docker took too long to report its disk usage (over " + std::to_string(seconds) + " s). Check again.");
    }
    if (output->status != 0) {
        // The last line of the error output serves as the reason, with the exit status standing in
        // when there is none.
        std::string reason = lastOutputLine(output->stderr);
        if (reason.empty()) reason = "docker system df exited with status " + std::to_string(output->status) + ".";
        return DockerEngineState::noBreakdown(docker, host, version, reason);
    }
    DockerUsage usage = parseUsage(output->stdout);
    if (usage.isEmpty()) {
        return DockerEngineState::noBreakdown(docker, host, version, "Docker's disk usage could not be read.");
    }
    bool buildx = false;
    // The extra command is spent only when there is build cache to reclaim. Its failure leaves
    // buildx false and does not spoil the usage already read.
    if (usage.buildCache && usage.buildCache->reclaimableBytes > 0) {
        auto builder = run(docker, {"-H", host, "buildx", "version"}, versionTimeout);
        buildx = builder && !builder->timedOut && builder->status == 0;
    }
    return DockerEngineState::running({docker, host, version, usage, buildx});
}

}  // namespace velmora
