// Claude Code's leftovers: per-project transcripts past the retention age
// (the newest of each project stays), debug logs, file history, VM bundles,
// shell snapshots, todo lists, MCP server logs, and the task output of
// sessions that have finished. It reads through its environment only and
// never writes; rows are cleaned later, member by member.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"

namespace velmora {

class ClaudeCodeDetector : public DevCacheDetector {
public:
    static constexpr int64_t kMcpLogDays = 7;
    // How long task output and transcripts must be quiet before a session
    // counts as finished.
    static constexpr double kTaskQuietSeconds = 3'600.0;
    // Process names (any case) that count as a running Claude Code.
    static const std::set<std::string>& claudeProcessNames();

    ClaudeCodeDetector(DetectorEnvironment environment, int64_t retentionDays);

    std::string name() const override { return "ClaudeCode"; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::confirm; }
    int64_t retentionDays() const { return retentionDays_; }
    std::vector<DevCacheLocation> detect() const override;

    // For a task output file of this user's Claude temp folder: the reasons
    // it must stay (empty when it may go); nothing for any other path.
    std::optional<std::vector<std::string>> taskOutputBlockers(const std::string& path) const;

    // "CLAUDE_CONFIG_DIR", else ~/.claude.
    std::string claudeFolder() const;
    // tmpRoot/claude-<uid>.
    std::string claudeTemp() const;
    // Where Claude Code keeps its MCP server logs on this system (the
    // environment's table); nothing where it keeps none.
    std::optional<std::string> mcpLogFolder() const;

    // The working folder a transcript records in its first 64 KiB.
    static std::optional<std::string> cwd(const std::string& transcript);
    // The project folder name Claude Code makes of a working folder: every
    // UTF-16 unit that is not an ASCII letter or digit becomes "-".
    static std::string cwdSlug(const std::string& path);
    // The slugs among `projects` in which a Claude Code process works or
    // holds something open.
    static std::set<std::string> projectsWithRunningClaude(const std::vector<OpenPathUse>& uses,
                                                           const std::set<std::string>& projects);
    // A folder (not a link) owned by the user.
    static bool isOwnedDirectory(const std::string& path, uint32_t uid);

private:
    std::vector<DevCacheLocation> configFolderRows() const;
    std::vector<DevCacheLocation> transcripts() const;
    std::optional<DevCacheLocation> transcriptRow(const std::string& project) const;
    std::optional<DevCacheLocation> oldEntries(const std::string& folderName, ReclaimSafety safety,
                                               const std::string& label, const std::string& unit) const;
    std::vector<DevCacheLocation> vmBundles() const;
    std::optional<DevCacheLocation> mcpLogs() const;
    std::optional<DevCacheLocation> taskOutputs() const;

    std::map<int32_t, std::string> liveRegistry() const;
    bool transcriptIsRecent(const std::string& slug, const std::string& sessionID,
                            std::chrono::system_clock::time_point cutoff) const;

    DevCacheLocation row(std::string path, ReclaimSafety safety, std::optional<std::string> label,
                         std::optional<std::string> note, std::vector<DevCacheMember> members) const;

    DetectorEnvironment env_;
    int64_t retentionDays_;
};

}  // namespace velmora
