/*
 * Lists what Codex leaves in its folder as rows of files with their sizes, and later tells for a
 * single path whether something still holds it. detect walks the live and the archived sessions
 * once each, splits the live ones into subagent and top-level sessions by the parent id in their
 * first line, and hands the lists to the row builders. Old sessions and finished subagents share
 * the sessions folder, so their rows are merged into one. Thread ids tie the parts together and
 * are kept in lower case on both sides. blockers repeats the activity tests against the current
 * state, and nothing here deletes a file.
 */
#include "DevCaches/AIToolCaches/CodexDetector.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "DevCaches/AIToolCaches/AgentFiles.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "Model/Logger.hpp"
#include "Model/UUIDText.hpp"
#include "PathSignatures/PathSignatures.hpp"
#include "Platform/FileDescriptor.hpp"

namespace velmora {

namespace {

using AgentFiles::facts;
using AgentFiles::join;

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

DevCacheLocation membersRow(std::string path, std::string label, std::string note, ReclaimSafety safety,
                            std::vector<DevCacheMember> members) {
    DevCacheLocation row;
    row.path = std::move(path);
    // Summed before the members are moved into the row below.
    row.sizeBytes = DevCacheMember::totalBytes(members);
    row.detectorName = "Codex";
    row.safety = safety;
    row.cleanCommand = CleanCommand::removeDirectory();
    row.label = std::move(label);
    row.note = std::move(note);
    row.members = std::move(members);
    return row;
}

std::vector<DevCacheMember> membersOf(const std::vector<CodexDetector::Rollout>& rollouts) {
    std::vector<DevCacheMember> members;
    for (const auto& rollout : rollouts)
        members.push_back({rollout.path, DetectorUtil::fileSize(rollout.path)});
    return members;
}

}  // namespace

CodexDetector::CodexDetector(DetectorEnvironment environment, int64_t retentionDays,
                             int64_t keepNewestSessions, int64_t logDatabaseThreshold)
    : env_(std::move(environment)),
      retentionDays_(retentionDays),
      keepNewestSessions_(keepNewestSessions),
      logDatabaseThreshold_(logDatabaseThreshold) {}

std::string CodexDetector::codexFolder() const {
    if (auto named = env_.variable("CODEX_HOME")) return *named;
    return join(env_.home, ".codex");
}

// Takes the last 36 characters before ".jsonl" and accepts them only as a UUID, whatever stands in
// front. Lower case matters, because parentThreadID returns its ids that way and the two are
// compared as map keys.
std::optional<std::string> CodexDetector::threadID(const std::string& fileName) {
    if (!fileName.ends_with(".jsonl")) return std::nullopt;
    const std::string stem = fileName.substr(0, fileName.size() - 6);
    if (stem.size() < 36) return std::nullopt;
    const std::string tail = stem.substr(stem.size() - 36);
    if (!isUUIDText(tail)) return std::nullopt;
    return AgentFiles::lowered(tail);
}

// An empty file gives nothing, while a file that starts with a line feed gives an empty string. A
// line longer than the limit comes back cut, without any sign of it.
std::optional<std::string> CodexDetector::firstLine(const std::string& path, size_t limit) {
    // O_NONBLOCK keeps the open from waiting if the path is a named pipe, and O_CLOEXEC keeps the
    // descriptor out of programs started meanwhile.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    std::string buffer;
    char chunk[4096];
    while (buffer.size() < limit) {
        // Never asks for more than is left of the limit, so the buffer cannot grow past it.
        const ssize_t n = read(fd.get(), chunk, std::min(sizeof chunk, limit - buffer.size()));
        if (n <= 0) break;  // end of file or a read error: what was read so far
        const std::string_view got(chunk, static_cast<size_t>(n));
        if (const auto feed = got.find('\n'); feed != std::string_view::npos) {
            buffer.append(got.substr(0, feed));
            return buffer;
        }
        buffer.append(got);
    }
    if (buffer.empty()) return std::nullopt;
    return buffer;
}

// Gives an id only for a session that a thread spawned as a subagent; any other rollout, or one
// that cannot be read, has no parent. Only the first 64 KiB of the first line are searched.
std::optional<std::string> CodexDetector::parentThreadID(const std::string& rollout) {
    const auto line = firstLine(rollout, 65'536);
    if (!line) return std::nullopt;
    // Matched as text, not parsed: both count only when written compactly.
    if (line->find(R"("subagent":{"thread_spawn":{)") == std::string::npos) return std::nullopt;
    static constexpr std::string_view key = R"("parent_thread_id":")";
    for (size_t at = line->find(key); at != std::string::npos; at = line->find(key, at + 1)) {
        const size_t start = at + key.size();
        // Needs 36 characters of id and the closing quote: with start at 100 the line must hold at
        // least 137 bytes, the quote being at 136. Later matches start further right and have even
        // less room, so the search ends.
        if (start + 37 > line->size()) break;
        const std::string_view id(line->data() + start, 36);
        if ((*line)[start + 36] != '"') continue;
        // A value of the wrong shape does not end the search; the next occurrence of the key is
        // tried.
        if (!std::all_of(id.begin(), id.end(), [](char c) { return isHex(c) || c == '-'; })) continue;
        return AgentFiles::lowered(id);
    }
    return std::nullopt;
}

std::vector<CodexDetector::Rollout> CodexDetector::rollouts(const std::string& folder,
                                                            std::optional<Time> readFirstLineBefore) const {
    std::vector<Rollout> found;
    const std::string top = join(codexFolder(), folder);
    if (!DetectorUtil::isDirectory(top)) return found;
    // Depth first in name order; links are never followed.
    std::vector<std::string> stack = DetectorUtil::children(top);
    // The stack is popped from the back, so names go on in reverse. With children a and b, a is
    // popped first and everything below it is visited before b.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        const std::string entry = std::move(stack.back());
        stack.pop_back();
        const auto f = facts(entry);
        // The entry may have vanished since its folder was listed.
        if (!f) continue;
        if (f->directory) {
            auto inner = DetectorUtil::children(entry);
            stack.insert(stack.end(), inner.rbegin(), inner.rend());
            continue;
        }
        if (AgentFiles::extension(entry) != "jsonl" || !f->regular || !f->modified) continue;
        Rollout rollout{entry, *f->modified, threadID(AgentFiles::lastComponent(entry)), std::nullopt};
        // Spares reading files that are too recent to be listed as subagents anyway. An empty
        // parentThreadID therefore means either no parent or not looked up.
        if (readFirstLineBefore && rollout.modified < *readFirstLineBefore)
            rollout.parentThreadID = parentThreadID(entry);
        found.push_back(std::move(rollout));
    }
    return found;
}

std::vector<DevCacheLocation> CodexDetector::detect() const {
    if (!DetectorUtil::isDirectory(codexFolder())) return {};
    // The limit is the same quiet time that finishedSubagents applies, so every session old enough
    // for that row has had its first line read.
    const auto sessions = rollouts("sessions", AgentFiles::secondsBefore(env_.now, kSubagentQuietSeconds));
    const auto archived = rollouts("archived_sessions", std::nullopt);
    std::vector<Rollout> subagents;
    std::vector<Rollout> topLevel;
    for (const auto& rollout : sessions) (rollout.parentThreadID ? subagents : topLevel).push_back(rollout);

    // All live sessions count as possible parents, subagents included, since a subagent can have
    // spawned another. The archived ones are added because a parent may have been archived.
    std::vector<Rollout> parents = sessions;
    parents.insert(parents.end(), archived.begin(), archived.end());

    std::vector<DevCacheLocation> rows;
    if (auto first = merge(oldRollouts(topLevel, "sessions", "Old sessions", "session"),
                           finishedSubagents(subagents, parents)))
        rows.push_back(std::move(*first));
    if (auto second = oldRollouts(archived, "archived_sessions", "Archived sessions", "archived session"))
        rows.push_back(std::move(*second));
    for (auto& database : logDatabases()) rows.push_back(std::move(database));
    if (auto logs = oldLogs()) rows.push_back(std::move(*logs));
    return rows;
}

// Takes its list by value because it sorts it. The newest sessions are set aside first and age is
// tested only on the rest: of 8 sessions that are all too old, with 5 to keep, 3 are listed.
std::optional<DevCacheLocation> CodexDetector::oldRollouts(std::vector<Rollout> rollouts,
                                                           const std::string& folder,
                                                           const std::string& label,
                                                           const std::string& unit) const {
    std::stable_sort(rollouts.begin(), rollouts.end(),
                     [](const Rollout& a, const Rollout& b) { return a.modified > b.modified; });
    const Time cutoff = AgentFiles::daysBefore(env_.now, retentionDays_);
    std::vector<Rollout> old;
    // A negative setting is raised to 0 before the cast; as an unsigned index it would become huge
    // and skip every session.
    for (size_t i = static_cast<size_t>(std::max<int64_t>(keepNewestSessions_, 0)); i < rollouts.size();
         ++i) {
        if (rollouts[i].modified < cutoff) old.push_back(rollouts[i]);
    }
    if (old.empty()) return std::nullopt;
    const std::string note = fmt::format("{} older than {} days. The {} newest are always kept.",
                                         AgentFiles::counted(static_cast<int64_t>(old.size()), unit),
                                         retentionDays_, keepNewestSessions_);
    return membersRow(join(codexFolder(), folder), label, note, ReclaimSafety::confirm, membersOf(old));
}

// Expects only rollouts with a parent id, as detect sorts them, and reads that id without a check.
std::optional<DevCacheLocation> CodexDetector::finishedSubagents(const std::vector<Rollout>& subagents,
                                                                 const std::vector<Rollout>& parents) const {
    if (subagents.empty()) return std::nullopt;
    const Time quiet = AgentFiles::secondsBefore(env_.now, kSubagentQuietSeconds);
    ThreadTimes parentTimes;
    for (const auto& rollout : parents) {
        if (!rollout.threadID) continue;
        // A thread can appear in several files, for instance live and archived. The newest write
        // counts, so one old copy does not make an active thread look finished.
        auto [it, added] = parentTimes.emplace(*rollout.threadID, rollout.modified);
        if (!added && rollout.modified > it->second) it->second = rollout.modified;
    }
    std::vector<Rollout> candidates;
    for (const auto& rollout : subagents) {
        if (rollout.modified >= quiet) continue;
        const auto parent = parentTimes.find(*rollout.parentThreadID);
        // A parent without any rollout left counts as finished. With now at noon on the 10th, the
        // limit is noon on the 9th: a subagent of the 8th stays if its parent was written at 13:00
        // on the 9th, and is listed if that was 11:00.
        if (parent == parentTimes.end() || parent->second < quiet) candidates.push_back(rollout);
    }
    if (candidates.empty()) return std::nullopt;
    // Looked up only when candidates remain. If the open files are unknown, no subagent session is
    // offered at all.
    const auto uses = env_.openFiles();
    if (!uses) {
        Logger::scan().info("Codex: open files unknown; skipping subagent sessions");
        return std::nullopt;
    }
    std::erase_if(candidates, [&](const Rollout& r) { return DetectorUtil::isInUse(r.path, *uses); });
    if (candidates.empty()) return std::nullopt;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Rollout& a, const Rollout& b) { return a.modified < b.modified; });
    // A set, so that five subagents of two parents read as five sessions of two threads.
    std::set<std::string> threads;
    for (const auto& rollout : candidates) threads.insert(*rollout.parentThreadID);
    const std::string note =
        fmt::format("{} of {}. The parent sessions stay.",
                    AgentFiles::counted(static_cast<int64_t>(candidates.size()), "subagent session"),
                    AgentFiles::counted(static_cast<int64_t>(threads.size()), "finished thread"));
    return membersRow(join(codexFolder(), "sessions"), "Subagent sessions", note, ReclaimSafety::confirm,
                      membersOf(candidates));
}

// Joins two rows into one under the path and label of the first; the label of the second is lost.
// Members are simply appended, without a check for duplicates, which holds for detect because its
// two lists share no rollout.
std::optional<DevCacheLocation> CodexDetector::merge(std::optional<DevCacheLocation> first,
                                                     std::optional<DevCacheLocation> second) {
    if (!first) return second;
    if (!second) return first;
    std::vector<DevCacheMember> members = first->members;
    members.insert(members.end(), second->members.begin(), second->members.end());
    std::string note;
    for (const auto* part : {&first->note, &second->note}) {
        if (!*part) continue;
        if (!note.empty()) note += ' ';
        note += **part;
    }
    DevCacheLocation row = membersRow(first->path, "", note, ReclaimSafety::confirm, std::move(members));
    row.detectorName = first->detectorName;
    row.label = first->label;
    // membersRow always sets a note, so it is cleared again when neither row had one.
    if (!first->note && !second->note) row.note.reset();
    return row;
}

std::vector<DevCacheLocation> CodexDetector::logDatabases() const {
    std::vector<DevCacheLocation> rows;
    // Filled by the first database over the threshold and reused for the others, so the process
    // check runs at most once and not at all when no log is large enough.
    std::optional<bool> running;
    for (const auto& entry : DetectorUtil::children(codexFolder())) {
        const std::string name = AgentFiles::lastComponent(entry);
        if (!name.starts_with("logs_") || !name.ends_with(".sqlite")) continue;
        const auto f = facts(entry);
        if (!f || !f->regular) continue;
        std::vector<DevCacheMember> members;
        // SQLite keeps recent writes in "-wal" and its index in "-shm", so they belong to the
        // database and go with it. They also count towards the size: with a threshold of 100, a
        // database of 80 with a "-wal" of 30 is listed. The ".sqlite" ending tested above keeps
        // them from getting rows of their own.
        for (const std::string& candidate : {entry, entry + "-wal", entry + "-shm"}) {
            if (DetectorUtil::isRegularFile(candidate))
                members.push_back({candidate, DetectorUtil::fileSize(candidate)});
        }
        if (DevCacheMember::totalBytes(members) <= logDatabaseThreshold_) continue;
        if (!running) running = env_.isRunning(ProcessMatcher::codex());
        if (*running) {
            Logger::scan().info(fmt::format("Codex is running; skipping {}", name));
            continue;
        }
        rows.push_back(membersRow(entry, "Log database",
                                  "Codex's own diagnostic log. Listed only while Codex is closed.",
                                  ReclaimSafety::confirm, std::move(members)));
    }
    return rows;
}

// The only row here marked auto_ instead of confirm. A log whose time cannot be read stays.
std::optional<DevCacheLocation> CodexDetector::oldLogs() const {
    const std::string folder = join(codexFolder(), "log");
    const Time cutoff = AgentFiles::daysBefore(env_.now, retentionDays_);
    std::vector<DevCacheMember> members;
    for (const auto& entry : DetectorUtil::children(folder)) {
        const auto f = facts(entry);
        if (!f || !f->regular || !f->modified || *f->modified >= cutoff) continue;
        members.push_back({entry, DetectorUtil::fileSize(entry)});
    }
    if (members.empty()) return std::nullopt;
    const std::string note =
        fmt::format("{} older than {} days.",
                    AgentFiles::counted(static_cast<int64_t>(members.size()), "log file"), retentionDays_);
    return membersRow(folder, "Old logs", note, ReclaimSafety::auto_, std::move(members));
}

// Walks both folders without reading any first line, since only file names and times are needed.
// blockers takes such a map through a callback, so a caller can build it once for many paths.
CodexDetector::ThreadTimes CodexDetector::threadWriteTimes() const {
    ThreadTimes times;
    for (const char* folder : {"sessions", "archived_sessions"}) {
        for (const auto& rollout : rollouts(folder, std::nullopt)) {
            if (!rollout.threadID) continue;
            auto [it, added] = times.emplace(*rollout.threadID, rollout.modified);
            if (!added && rollout.modified > it->second) it->second = rollout.modified;
        }
    }
    return times;
}

// Looks only at present activity and returns the first reason found. No value means the path is
// not one of this detector's sessions or log databases, which differs from an empty list, where
// nothing holds the file.
std::optional<std::vector<std::string>> CodexDetector::blockers(
    const std::string& path, const std::function<ThreadTimes()>& threadWritten) const {
    const std::string p = PathSignatures::canonical(AgentFiles::standardized(path));
    const std::string r = PathSignatures::canonical(AgentFiles::standardized(codexFolder()));
    const std::string name = AgentFiles::lastComponent(p);
    // Searches for ".sqlite" anywhere in the name, not just at its end, so that the "-wal" and
    // "-shm" members get an answer too. For these files only a running Codex is a reason to stay.
    if (AgentFiles::parent(p) == r && name.starts_with("logs_") &&
        name.find(".sqlite") != std::string::npos) {
        if (env_.isRunning(ProcessMatcher::codex())) return std::vector<std::string>{"Codex is running"};
        return std::vector<std::string>{};
    }
    // The trailing "/" limits the match to files inside the folder. Archived sessions skip the
    // parent test below, just as detect never looks for their parents.
    const bool live = p.starts_with(r + "/sessions/");
    if (!live && !p.starts_with(r + "/archived_sessions/")) return std::nullopt;
    if (AgentFiles::extension(p) != "jsonl") return std::nullopt;
    const auto uses = env_.openFiles();
    if (!uses) return std::vector<std::string>{"Open files could not be checked"};
    if (DetectorUtil::isInUse(path, *uses)) return std::vector<std::string>{"In use"};
    const Time dayLimit = AgentFiles::secondsBefore(env_.now, kSubagentQuietSeconds);
    if (const auto written = DetectorUtil::modified(path); written && *written >= dayLimit)
        return std::vector<std::string>{"Written in the last day"};
    if (live) {
        if (const auto parent = parentThreadID(path)) {
            // The callback can mean a walk of all sessions, so it is called only once a parent id
            // has been found.
            const ThreadTimes times = threadWritten();
            // An unknown parent does not hold the file, the same rule as in finishedSubagents; a
            // parent written exactly at the limit does.
            if (const auto it = times.find(*parent); it != times.end() && it->second >= dayLimit)
                return std::vector<std::string>{"Its parent session was active in the last day"};
        }
    }
    return std::vector<std::string>{};
}

}  // namespace velmora
