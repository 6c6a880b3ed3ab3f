// Codex's leftovers: session transcripts (rollouts) past the retention age
// beyond the newest few, archived sessions likewise, subagent sessions whose
// thread has finished, old log files, and a log database grown past a size
// threshold while Codex is closed. It also answers the last check before a
// session file or log database goes to the Trash.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora {

class CodexDetector : public DevCacheDetector {
public:
    using Time = std::chrono::system_clock::time_point;
    using ThreadTimes = std::map<std::string, Time>;

    // How long a subagent session and its parent thread must both be quiet.
    static constexpr double kSubagentQuietSeconds = 86'400.0;

    struct Rollout {
        std::string path;
        Time modified;
        std::optional<std::string> threadID;        // lower case
        std::optional<std::string> parentThreadID;  // lower case; only read for old files
    };

    CodexDetector(DetectorEnvironment environment, int64_t retentionDays, int64_t keepNewestSessions,
                  int64_t logDatabaseThreshold);

    std::string name() const override { return "Codex"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    int64_t retentionDays() const { return retentionDays_; }
    int64_t keepNewestSessions() const { return keepNewestSessions_; }
    int64_t logDatabaseThreshold() const { return logDatabaseThreshold_; }
    std::vector<DevCacheLocation> detect() const override;

    // "CODEX_HOME", else ~/.codex.
    std::string codexFolder() const;

    // The rollout files below the folder (relative to the Codex folder), in
    // walk order; first lines are read only for files modified before
    // `readFirstLineBefore`.
    std::vector<Rollout> rollouts(const std::string& folder, std::optional<Time> readFirstLineBefore) const;

    // For a session file or log database of this detector: the reasons it
    // must stay (empty when it may go); nothing for any other path.
    // `threadWritten` gives the newest write per thread, asked at most once.
    std::optional<std::vector<std::string>> blockers(const std::string& path,
                                                     const std::function<ThreadTimes()>& threadWritten) const;

    // The newest write of every thread among sessions and archived sessions.
    ThreadTimes threadWriteTimes() const;

    static std::optional<std::string> threadID(const std::string& fileName);
    // The bytes before the first line feed, at most `limit` bytes.
    static std::optional<std::string> firstLine(const std::string& path, size_t limit);
    static std::optional<std::string> parentThreadID(const std::string& rollout);
    static std::optional<DevCacheLocation> merge(std::optional<DevCacheLocation> first,
                                                 std::optional<DevCacheLocation> second);

private:
    std::optional<DevCacheLocation> oldRollouts(std::vector<Rollout> rollouts, const std::string& folder,
                                                const std::string& label, const std::string& unit) const;
    std::optional<DevCacheLocation> finishedSubagents(const std::vector<Rollout>& subagents,
                                                      const std::vector<Rollout>& parents) const;
    std::vector<DevCacheLocation> logDatabases() const;
    std::optional<DevCacheLocation> oldLogs() const;

    DetectorEnvironment env_;
    int64_t retentionDays_;
    int64_t keepNewestSessions_;
    int64_t logDatabaseThreshold_;
};

}  // namespace velmora
