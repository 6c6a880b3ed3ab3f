// What the engine probe found behind the docker command line.
#pragma once

#include <optional>
#include <string>

#include "Docker/DockerEngine.hpp"

namespace velmora {

struct DockerEngineState {
    enum class Kind { notInstalled, daemonDown, cannotStart, otherEngine, noBreakdown, running };

    Kind kind = Kind::notInstalled;
    std::string executable;  // every kind but notInstalled (running: the engine's)
    std::string name;        // otherEngine: the engine's display name
    std::string host;        // noBreakdown
    DockerVersion version;   // noBreakdown
    std::string reason;      // noBreakdown: one sentence
    std::optional<DockerEngine> runningEngine;

    static DockerEngineState notInstalled() { return {}; }
    static DockerEngineState daemonDown(std::string executable) { return make(Kind::daemonDown, std::move(executable)); }
    static DockerEngineState cannotStart(std::string executable) {
        return make(Kind::cannotStart, std::move(executable));
    }
    static DockerEngineState otherEngine(std::string executable, std::string name) {
        auto state = make(Kind::otherEngine, std::move(executable));
        state.name = std::move(name);
        return state;
    }
    static DockerEngineState noBreakdown(std::string executable, std::string host, DockerVersion version,
                                         std::string reason) {
        auto state = make(Kind::noBreakdown, std::move(executable));
        state.host = std::move(host);
        state.version = std::move(version);
        state.reason = std::move(reason);
        return state;
    }
    static DockerEngineState running(DockerEngine engine) {
        auto state = make(Kind::running, engine.executable);
        state.runningEngine = std::move(engine);
        return state;
    }

    const std::optional<DockerEngine>& engine() const { return runningEngine; }
    // Whether Docker Desktop's engine is not running (stopped, or the docker
    // command answers for another engine), so that none of its prunes can run.
    bool notRunning() const { return kind == Kind::daemonDown || kind == Kind::otherEngine; }
    std::optional<std::string> executablePath() const {
        if (kind == Kind::notInstalled) return std::nullopt;
        return executable;
    }

    bool operator==(const DockerEngineState&) const = default;

private:
    static DockerEngineState make(Kind kind, std::string executable) {
        DockerEngineState state;
        state.kind = kind;
        state.executable = std::move(executable);
        return state;
    }
};

}  // namespace velmora
