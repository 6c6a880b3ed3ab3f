// The last look at coding-agent leftovers and unreferenced Ollama blobs
// before an item goes to the Trash: a session may have started again, a file
// may be open, an editor or Ollama may be running. The detectors are asked in
// turn (Claude Code, Codex, Cursor, VS Code, Ollama); the first that claims
// the path decides alone. One lock
// serialises the callers, and one environment snapshot (process table, open
// files) serves every call within five seconds of the call that took it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"

namespace velmora {

class AgentLeftoverRecheck {
public:
    using Time = std::chrono::system_clock::time_point;
    using EnvironmentFactory = std::function<DetectorEnvironment()>;
    using Clock = std::function<Time()>;

    // How long one snapshot is used.
    static constexpr double kFreshSeconds = 5.0;

    // Without arguments: live environments without index sizes, and the
    // system clock.
    explicit AgentLeftoverRecheck(EnvironmentFactory makeEnvironment = {}, Clock clock = {});
    virtual ~AgentLeftoverRecheck() = default;
    AgentLeftoverRecheck(const AgentLeftoverRecheck&) = delete;
    AgentLeftoverRecheck& operator=(const AgentLeftoverRecheck&) = delete;

    // Reasons why the item must not be moved now; empty when nothing blocks.
    // Every failure inside the detectors turns into a reason or no claim.
    virtual std::vector<std::string> blockers(const std::string& path);

private:
    struct Snapshot {
        DetectorEnvironment env;
        Time at;
    };

    // The snapshot to use; called with the lock held.
    const DetectorEnvironment& environment();

    EnvironmentFactory makeEnvironment_;
    Clock clock_;
    std::mutex lock_;
    std::optional<Snapshot> cached_;
    std::optional<std::map<std::string, Time>> threadTimes_;
};

}  // namespace velmora
