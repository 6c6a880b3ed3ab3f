/*
 * Finds what Claude Code leaves behind and turns it into rows that can be offered for removal.
 * detect gathers rows from the config folder, then task output, then MCP logs. Rows either name a
 * whole folder or file with its measured size, or carry a list of aged members whose sizes are
 * summed. Age is judged against env_.now, with retentionDays_ for sessions and similar entries and
 * kMcpLogDays for logs. Entries that are links are passed over, and those without a readable date
 * are kept.
 */
#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"

#include <fmt/format.h>

#include "DevCaches/AIToolCaches/AgentFiles.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "Model/Logger.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

namespace {

using AgentFiles::facts;
using AgentFiles::join;
using Time = std::chrono::system_clock::time_point;

std::string olderThan(int64_t count, std::string_view unit, int64_t days) {
    return fmt::format("{} older than {} days.", AgentFiles::counted(count, unit), days);
}

// A folder that is no link; false when its facts can't be read.
bool plainFolder(const std::string& path) {
    const auto f = facts(path);
    return f && f->directory && !f->link;
}

}  // namespace

const std::set<std::string>& ClaudeCodeDetector::claudeProcessNames() {
    static const std::set<std::string> names{"claude", "node"};
    return names;
}

ClaudeCodeDetector::ClaudeCodeDetector(DetectorEnvironment environment, int64_t retentionDays)
    : env_(std::move(environment)), retentionDays_(retentionDays) {}

std::string ClaudeCodeDetector::claudeFolder() const {
    // The variable's value is taken as it stands and replaces the default entirely. Since it can
    // point anywhere, configFolderRows checks how broad the folder is.
    if (auto named = env_.variable("CLAUDE_CONFIG_DIR")) return *named;
    return join(env_.home, ".claude");
}

std::string ClaudeCodeDetector::claudeTemp() const {
    // The user ID keeps accounts apart under a shared temporary root: ID 501 gives "claude-501".
    return join(env_.tmpRoot, "claude-" + std::to_string(env_.userID));
}

DevCacheLocation ClaudeCodeDetector::row(std::string path, ReclaimSafety safety,
                                         std::optional<std::string> label, std::optional<std::string> note,
                                         std::vector<DevCacheMember> members) const {
    DevCacheLocation location;
    location.path = std::move(path);
    // The sum must be taken before members is moved into the row below. Callers that pass no
    // members set sizeBytes themselves afterwards.
    location.sizeBytes = DevCacheMember::totalBytes(members);
    location.detectorName = name();
    location.safety = safety;
    location.cleanCommand = CleanCommand::removeDirectory();
    location.label = std::move(label);
    location.note = std::move(note);
    location.members = std::move(members);
    return location;
}

std::vector<DevCacheLocation> ClaudeCodeDetector::detect() const {
    auto rows = configFolderRows();
    if (auto output = taskOutputs()) rows.push_back(std::move(*output));
    if (auto logs = mcpLogs()) rows.push_back(std::move(*logs));
    return rows;
}

std::vector<DevCacheLocation> ClaudeCodeDetector::configFolderRows() const {
    const std::string folder = claudeFolder();
    // Without a config folder this part yields nothing, but detect still goes on to task output
    // and MCP logs.
    if (!DetectorUtil::isDirectory(folder)) return {};
    auto rows = transcripts();
    // Debug logs and VM bundles are offered whole, without an age test, so they are skipped when
    // the config folder is too broad. Transcripts and the oldEntries rows still run, because those
    // list individual aged members.
    const bool tooBroad = DetectorUtil::isTooBroadRoot(folder, env_.home, true);
    if (tooBroad) {
        Logger::scan().info(
            fmt::format("Claude config folder {} is too broad; skipping debug and VM bundles", folder));
    } else {
        const std::string debug = join(folder, "debug");
        if (DetectorUtil::isDirectory(debug)) {
            // An empty debug folder gives no row.
            if (const int64_t size = env_.directorySize(debug); size >= 1) {
                auto debugRow = row(debug, ReclaimSafety::auto_, "Debug logs", std::nullopt, {});
                debugRow.sizeBytes = size;
                rows.push_back(std::move(debugRow));
            }
        }
    }
    if (auto r = oldEntries("file-history", ReclaimSafety::confirm, "File history", "session"))
        rows.push_back(*r);
    if (!tooBroad) {
        for (auto& bundle : vmBundles()) rows.push_back(std::move(bundle));
    }
    if (auto r = oldEntries("shell-snapshots", ReclaimSafety::auto_, "Shell snapshots", "snapshot"))
        rows.push_back(*r);
    if (auto r = oldEntries("todos", ReclaimSafety::auto_, "Todo lists", "list")) rows.push_back(*r);
    return rows;
}

std::vector<DevCacheLocation> ClaudeCodeDetector::transcripts() const {
    std::vector<DevCacheLocation> rows;
    for (const auto& project : DetectorUtil::children(join(claudeFolder(), "projects"))) {
        if (!plainFolder(project)) continue;
        if (auto r = transcriptRow(project)) rows.push_back(std::move(*r));
    }
    return rows;
}

std::optional<DevCacheLocation> ClaudeCodeDetector::transcriptRow(const std::string& project) const {
    std::vector<std::pair<std::string, Time>> dated;
    for (const auto& entry : DetectorUtil::children(project)) {
        // Only regular files ending in ".jsonl" with a readable date count as sessions; other
        // entries neither become members nor compete for newest.
        if (AgentFiles::extension(entry) != "jsonl") continue;
        const auto f = facts(entry);
        if (!f || !f->regular || !f->modified) continue;
        dated.emplace_back(entry, *f->modified);
    }
    if (dated.empty()) return std::nullopt;
    size_t newest = 0;
    for (size_t i = 1; i < dated.size(); ++i) {
        // The strict comparison keeps the first of several files with the same date, so exactly
        // one session is spared.
        if (dated[i].second > dated[newest].second) newest = i;
    }
    const Time cutoff = AgentFiles::daysBefore(env_.now, retentionDays_);
    std::vector<DevCacheMember> members;
    int64_t old = 0;
    std::optional<std::string> firstOld;
    for (size_t i = 0; i < dated.size(); ++i) {
        const auto& [path, date] = dated[i];
        // The newest session stays however old it is. With 30 days of retention and sessions aged
        // 40, 50 and 90 days, the first is kept and the other two are listed. A date exactly at
        // the cutoff is kept too.
        if (date >= cutoff || i == newest) continue;
        ++old;
        if (!firstOld) firstOld = path;
        members.push_back({path, DetectorUtil::fileSize(path)});
        const std::string companion = path.substr(0, path.size() - 6);  // without ".jsonl"
        // A folder named like the transcript goes with it, "a1" beside "a1.jsonl". It adds a
        // member but does not raise old, so the note counts sessions and not members.
        if (plainFolder(companion)) members.push_back({companion, env_.directorySize(companion)});
    }
    if (members.empty()) return std::nullopt;
    std::string label = AgentFiles::lastComponent(project);
    // The project's folder name is the fallback label; the working directory recorded in the first
    // old transcript replaces it when one can be read.
    if (auto folder = cwd(*firstOld)) label = DetectorUtil::tildePath(*folder, env_.home);
    return row(project, ReclaimSafety::confirm, label, olderThan(old, "session", retentionDays_),
               std::move(members));
}

std::optional<DevCacheLocation> ClaudeCodeDetector::oldEntries(const std::string& folderName,
                                                               ReclaimSafety safety, const std::string& label,
                                                               const std::string& unit) const {
    const std::string folder = join(claudeFolder(), folderName);
    if (!DetectorUtil::isDirectory(folder)) return std::nullopt;
    const Time cutoff = AgentFiles::daysBefore(env_.now, retentionDays_);
    std::vector<DevCacheMember> members;
    for (const auto& entry : DetectorUtil::children(folder)) {
        const auto f = facts(entry);
        // Unreadable facts do not end the check here, because a folder may still get a date from
        // its children.
        if (f && f->link) continue;
        // A plain flag beside the time keeps g++ -O3 from a false "maybe uninitialized" on optional<Time>.
        bool dated = f && f->modified;
        Time newest = dated ? *f->modified : Time{};
        const bool isFolder = DetectorUtil::isDirectory(entry);
        // A folder counts as being as recent as its newest direct child, so one dated 60 days ago
        // with a child from 5 days ago stays under a 30-day retention. Deeper levels are not
        // looked at.
        if (isFolder) {
            for (const auto& child : DetectorUtil::children(entry)) {
                const auto childFacts = facts(child);
                if (!childFacts || !childFacts->modified) continue;
                // While dated is false, newest holds just a placeholder, so the first child date
                // must replace it without a comparison.
                if (!dated || *childFacts->modified > newest) newest = *childFacts->modified;
                dated = true;
            }
        }
        // An entry with no date at all is kept, as its age is unknown.
        if (!dated || newest >= cutoff) continue;
        members.push_back({entry, isFolder ? env_.directorySize(entry) : DetectorUtil::fileSize(entry)});
    }
    if (members.empty()) return std::nullopt;
    // Each old entry adds exactly one member here, so the member count can serve as the count in
    // the note.
    const auto count = static_cast<int64_t>(members.size());
    return row(folder, safety, label, olderThan(count, unit, retentionDays_), std::move(members));
}

std::vector<DevCacheLocation> ClaudeCodeDetector::vmBundles() const {
    std::vector<DevCacheLocation> rows;
    for (const auto& entry : DetectorUtil::children(join(claudeFolder(), "vm_bundles"))) {
        const auto f = facts(entry);
        if (!f || f->link) continue;  // unreadable facts leave no size to offer either
        const int64_t size = f->directory ? env_.directorySize(entry) : DetectorUtil::fileSize(entry);
        if (size <= 0) continue;
        // No member list is given: the row's path is the bundle itself, and the measured size is
        // filled in next.
        auto bundle = row(entry, ReclaimSafety::confirm, "VM bundle " + AgentFiles::lastComponent(entry),
                          std::nullopt, {});
        bundle.sizeBytes = size;
        rows.push_back(std::move(bundle));
    }
    return rows;
}

std::optional<std::string> ClaudeCodeDetector::mcpLogFolder() const {
    const auto& place = env_.pathRules->tools.claudeMCPLogs;
    // Without a place in the path rules there is neither an MCP log row nor an extra root in
    // AgentNeverTouched::roots.
    if (!place) return std::nullopt;
    return place->in(env_.xdgFolders());
}

std::optional<DevCacheLocation> ClaudeCodeDetector::mcpLogs() const {
    const auto folder = mcpLogFolder();
    if (!folder || !DetectorUtil::isDirectory(*folder)) return std::nullopt;
    const std::string& base = *folder;
    const Time cutoff = AgentFiles::daysBefore(env_.now, kMcpLogDays);
    std::vector<DevCacheMember> members;
    int64_t oldCount = 0;
    for (const auto& project : DetectorUtil::children(base)) {
        if (!plainFolder(project)) continue;
        for (const auto& logs : DetectorUtil::children(project)) {
            std::string name = AgentFiles::lastComponent(logs);
            // Leading dashes are ignored, so "--mcp-logs-x" is read as "mcp-logs-x". The prefix
            // has 9 characters, and the length test below rejects a name that consists of nothing
            // else.
            const auto kept = name.find_first_not_of('-');
            name = kept == std::string::npos ? std::string() : name.substr(kept);
            if (!name.starts_with("mcp-logs-") || name.size() <= 9) continue;
            if (!plainFolder(logs)) continue;
            std::vector<std::string> files;
            for (const auto& file : DetectorUtil::children(logs)) {
                const auto f = facts(file);
                if (!(f && f->link)) files.push_back(file);
            }
            std::vector<std::string> old;
            for (const auto& file : files) {
                const auto f = facts(file);
                // As in oldEntries, a folder takes the date of its newest direct child when that
                // is later than its own.
                std::optional<Time> date = f ? f->modified : std::nullopt;
                if (f && f->directory && !f->link) {
                    for (const auto& child : DetectorUtil::children(file)) {
                        const auto childDate = DetectorUtil::modified(child);
                        if (childDate && (!date || *childDate > *date)) date = childDate;
                    }
                }
                // A missing date counts as now, which keeps the entry.
                if (date.value_or(env_.now) < cutoff) old.push_back(file);
            }
            // This must come before the size comparison below: for a folder with no listed
            // entries, 0 would equal 0 and the folder would be offered whole.
            if (old.empty()) continue;
            // Counted before members are merged, so the note gives the number of old entries even
            // when one folder stands for several.
            oldCount += static_cast<int64_t>(old.size());
            // When all listed entries are old, the log folder becomes a single member; with 2 old
            // out of 3, those two are listed separately and the folder stays.
            if (old.size() == files.size()) {
                members.push_back({logs, env_.directorySize(logs)});
                continue;
            }
            for (const auto& file : old) {
                const auto f = facts(file);
                const bool folder = f && f->directory && !f->link;
                members.push_back({file, folder ? env_.directorySize(file) : DetectorUtil::fileSize(file)});
            }
        }
    }
    // Covers both an empty list and old entries that add up to nothing.
    if (DevCacheMember::totalBytes(members) <= 0) return std::nullopt;
    return row(base, ReclaimSafety::auto_, "MCP logs", olderThan(oldCount, "MCP server log", kMcpLogDays),
               std::move(members));
}

std::optional<std::string> ClaudeCodeDetector::cwd(const std::string& transcript) {
    const auto bytes = AgentFiles::readPrefix(transcript, 65'536);
    if (!bytes) return std::nullopt;
    std::string text = *bytes;
    // Text that changes when decoded is not valid UTF-8, which happens when the prefix ends inside
    // a multi-byte character. The shorter cut ends elsewhere and may decode cleanly; if it does
    // not, no folder is reported.
    if (decodeUTF8Replacing(text) != text) {
        text = bytes->substr(0, 32'768);
        if (decodeUTF8Replacing(text) != text) return std::nullopt;
    }
    // The first `"cwd":"` followed by at least one character up to the next quote.
    static constexpr std::string_view key = "\"cwd\":\"";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        const size_t start = at + key.size();
        const size_t end = text.find('"', start);
        // The value runs past the end of the prefix, so a partial path is not returned.
        if (end == std::string::npos) return std::nullopt;
        // An empty value is passed over in favour of a later occurrence.
        if (end == start) continue;
        std::string value = text.substr(start, end - start);
        // JSON may write a slash as "\/", so "\/home\/u" becomes "/home/u". Each search resumes
        // just after the slash put in place.
        for (size_t pos = value.find("\\/"); pos != std::string::npos; pos = value.find("\\/", pos + 1))
            value.replace(pos, 2, "/");
        return value;
    }
    return std::nullopt;
}

}  // namespace velmora
