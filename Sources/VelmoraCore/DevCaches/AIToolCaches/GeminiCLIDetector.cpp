/*
 * Turns the aged chats, logs and checkpoints of each project folder under tmp() into at most one
 * row per project. detect() picks the project folders and projectRow() gathers their old entries
 * as members. Age is measured from env_.now, not from the clock, so every project in a run is held
 * to the same cutoff.
 */
#include "DevCaches/AIToolCaches/GeminiCLIDetector.hpp"

#include <fmt/format.h>

#include "DevCaches/AIToolCaches/AgentFiles.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "PathSignatures/Glob.hpp"

namespace velmora {

namespace {

using AgentFiles::facts;
using AgentFiles::join;
using Time = std::chrono::system_clock::time_point;

bool plainGeminiFolder(const std::string& path) {
    const auto f = facts(path);
    return f && f->directory && !f->link;
}

}  // namespace

GeminiCLIDetector::GeminiCLIDetector(DetectorEnvironment environment, int64_t retentionDays)
    : env_(std::move(environment)), retentionDays_(retentionDays) {}

std::string GeminiCLIDetector::geminiFolder() const {
    // variable() gives nothing for a value that is unset, blank or relative, and the home folder
    // is used then.
    return join(env_.variable("GEMINI_CLI_HOME").value_or(env_.home), ".gemini");
}

std::string GeminiCLIDetector::tmp() const {
    return join(geminiFolder(), "tmp");
}

std::vector<DevCacheLocation> GeminiCLIDetector::detect() const {
    const std::string folder = tmp();
    if (!DetectorUtil::isDirectory(folder)) return {};
    std::vector<DevCacheLocation> rows;
    for (const auto& entry : DetectorUtil::children(folder)) {
        if (AgentFiles::lastComponent(entry) == "bin") continue;
        if (!plainGeminiFolder(entry)) continue;
        if (auto row = projectRow(entry)) rows.push_back(std::move(*row));
    }
    return rows;
}

std::optional<DevCacheLocation> GeminiCLIDetector::projectRow(const std::string& project) const {
    const Time cutoff = AgentFiles::daysBefore(env_.now, retentionDays_);
    std::vector<DevCacheMember> members;
    int64_t oldChats = 0;
    for (const std::string kind : {"chats", "logs", "checkpoints"}) {
        const std::string folder = join(project, kind);
        if (!plainGeminiFolder(folder)) continue;
        std::vector<std::pair<std::string, Time>> dated;
        for (const auto& entry : DetectorUtil::children(folder)) {
            const auto f = facts(entry);
            // Links are passed over, and an entry whose date can't be read is never dated, so
            // neither can become a member.
            if (f && f->link) continue;
            if (const auto date = DetectorUtil::modified(entry)) dated.emplace_back(entry, *date);
        }
        std::optional<size_t> newest;
        if (kind == "chats") {
            for (size_t i = 0; i < dated.size(); ++i) {
                // The strict comparison keeps the earlier entry when dates tie; children() sorts
                // by path, so the choice is the same on each run.
                if (!newest || dated[i].second > dated[*newest].second) newest = i;
            }
        }
        for (size_t i = 0; i < dated.size(); ++i) {
            const auto& [entry, date] = dated[i];
            // An entry dated exactly at the cutoff stays. With 30 days and chats 40, 50 and 60
            // days old, the first stays as the newest and the other two become members. For logs
            // and checkpoints newest is empty and equals no index, so all of their old entries are
            // taken.
            if (date >= cutoff || newest == i) continue;
            if (kind == "chats") ++oldChats;
            members.push_back({entry, AgentFiles::entrySize(env_, entry)});
        }
    }
    const int64_t total = DevCacheMember::totalBytes(members);
    if (members.empty() || total <= 0) return std::nullopt;

    // Five members with three old chats leave two others, which the note counts separately.
    const auto others = static_cast<int64_t>(members.size()) - oldChats;
    const std::string name = AgentFiles::lastComponent(project);
    std::string note =
        fmt::format("{} older than {} days", AgentFiles::counted(oldChats, "chat"), retentionDays_);
    if (others > 0) note += ", plus " + AgentFiles::counted(others, "old log or checkpoint");
    note += ". The newest chat stays.";

    DevCacheLocation row;
    // The path names the whole project, but the size and members cover only the old entries; the
    // newest chat and recent files also lie under it.
    row.path = project;
    row.sizeBytes = total;
    row.detectorName = "GeminiCLI";
    row.safety = ReclaimSafety::confirm;
    row.cleanCommand = CleanCommand::removeDirectory();
    const auto characters = Glob::characters(name);
    // A name of up to 24 characters is shown whole, a longer one as "Project " and its first 8.
    // The loop relies on the length test for having 8 to take.
    if (characters.size() < 25) {
        row.label = name;
    } else {
        std::string head;
        for (size_t i = 0; i < 8; ++i) head += characters[i];
        row.label = "Project " + head;
    }
    row.note = std::move(note);
    row.members = std::move(members);
    return row;
}

}  // namespace velmora
