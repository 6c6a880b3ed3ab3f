// The task output row of the Claude Code detector and the liveness tests
// behind it: a Claude Code process in the project, the live-session registry,
// open files in the session folder, and recently written transcripts.
#include <sys/stat.h>

#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DevCaches/AIToolCaches/AgentFiles.hpp"
#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "Model/Logger.hpp"
#include "PathSignatures/PathSignatures.hpp"
#include "Platform/PathComponents.hpp"

namespace velmora {

namespace {

using AgentFiles::facts;
using AgentFiles::join;
using Time = std::chrono::system_clock::time_point;

// A task folder with at least one output file in it. The slug is the name of the project folder
// right below the temp root; it is compared with the results of cwdSlug and also names the
// project's folder under "projects".
struct Session {
    std::string folder;  // the folder that holds "tasks"
    std::string id;      // empty for the project's own "tasks"
    std::string slug;
    std::vector<std::string> files;
};

// The facts describe the link itself, so a link to a folder is refused and the walk cannot lead
// out of the temp root.
bool plainTaskFolder(const std::string& path) {
    const auto f = facts(path);
    return f && f->directory && !f->link;
}

std::vector<std::string> outputFiles(const std::string& tasks) {
    std::vector<std::string> files;
    for (const auto& entry : DetectorUtil::children(tasks)) {
        if (AgentFiles::extension(entry) != "output") continue;
        const auto f = facts(entry);
        if (f && f->regular) files.push_back(entry);  // a link is never regular under lstat
    }
    return files;
}

// Two layouts are accepted: root/slug/tasks/x.output gives a session with an empty id, and
// root/slug/abc/tasks/x.output gives one with the id "abc".
std::vector<Session> sessionsIn(const std::string& root) {
    std::vector<Session> sessions;
    for (const auto& project : DetectorUtil::children(root)) {
        if (!plainTaskFolder(project)) continue;
        const std::string slug = AgentFiles::lastComponent(project);
        std::vector<std::pair<std::string, std::string>> candidates;
        if (DetectorUtil::isDirectory(join(project, "tasks"))) candidates.emplace_back(project, "");
        for (const auto& entry : DetectorUtil::children(project)) {
            const std::string id = AgentFiles::lastComponent(entry);
            // Already a candidate as the project's own folder; without this, a "tasks" folder
            // nested in it would pass for a session named "tasks".
            if (id == "tasks") continue;
            if (!plainTaskFolder(entry) || !plainTaskFolder(join(entry, "tasks"))) continue;
            candidates.emplace_back(entry, id);
        }
        for (auto& [folder, id] : candidates) {
            auto files = outputFiles(join(folder, "tasks"));
            // Folders without output are dropped here, so taskOutputs can return before it asks
            // for the open files.
            if (!files.empty()) sessions.push_back({folder, id, slug, std::move(files)});
        }
    }
    return sessions;
}

// A registry "pid" as a process id; nothing for a fraction or a number out of
// range, which can name no process.
std::optional<int32_t> asPid(const nlohmann::json& value) {
    // A double holds every 32-bit integer exactly, so one range test and one fraction test serve
    // all three number kinds.
    double number = 0;
    if (value.is_number_unsigned())
        number = static_cast<double>(value.get<uint64_t>());
    else if (value.is_number_integer())
        number = static_cast<double>(value.get<int64_t>());
    else
        number = value.get<double>();
    // Written as a negation so that NaN fails too. It must come before the cast below, because
    // converting a double that does not fit the integer type is undefined. With both tests, 12.0
    // gives 12 and 12.5 gives nothing.
    if (!(number >= INT32_MIN && number <= INT32_MAX)) return std::nullopt;
    if (number != static_cast<double>(static_cast<int64_t>(number))) return std::nullopt;
    return static_cast<int32_t>(number);
}

}  // namespace

std::string ClaudeCodeDetector::cwdSlug(const std::string& path) {
    // One "-" per UTF-16 unit: two for a character beyond the Basic
    // Multilingual Plane (a four-byte sequence), one for any other
    // non-ASCII character or byte.
    std::string slug;
    // "/Users/zoë" becomes "-Users-zo-": the two bytes of "ë" are a single UTF-16 unit. The
    // mapping loses information, so "/a/b" and "/a-b" share the slug "-a-b".
    for (size_t i = 0; i < path.size();) {
        const auto c = static_cast<unsigned char>(path[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            slug += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t length = 1;
        if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else if (c >= 0xE0)
            length = 3;
        else if (c >= 0xC2 && c < 0xE0)
            length = 2;
        // A sequence that is cut short or has a wrong continuation byte falls back to one byte. A
        // stray 0xE2 before "a" gives "-a", so the letter is kept and the loop still moves
        // forward.
        bool complete = i + length <= path.size();
        for (size_t k = 1; complete && k < length; ++k) {
            complete = (static_cast<unsigned char>(path[i + k]) & 0xC0) == 0x80;
        }
        if (!complete) length = 1;
        slug += length == 4 ? "--" : "-";
        i += length;
    }
    return slug;
}

bool ClaudeCodeDetector::isOwnedDirectory(const std::string& path, uint32_t uid) {
    struct stat st {};
    // lstat does not follow a link at the end of the path, and any failure, such as a missing
    // path, counts as not owned.
    if (lstat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == uid;
}

// Works on slugs because a slug cannot be turned back into a path. Where two folders share a slug,
// a process in either one holds both back.
std::set<std::string> ClaudeCodeDetector::projectsWithRunningClaude(const std::vector<OpenPathUse>& uses,
                                                                    const std::set<std::string>& projects) {
    std::set<std::string> found;
    for (const auto& use : uses) {
        if (!claudeProcessNames().contains(AgentFiles::lowered(use.processName))) continue;
        const std::string slug = cwdSlug(use.path);
        if (projects.contains(slug)) found.insert(slug);
    }
    return found;
}

// Maps process ids to session ids. An entry left behind by a dead process is ignored and does not
// keep its session; if two files name the same process, the one read last wins. Both callers use
// only the session ids.
std::map<int32_t, std::string> ClaudeCodeDetector::liveRegistry() const {
    std::map<int32_t, std::string> live;
    for (const auto& file : DetectorUtil::children(join(claudeFolder(), "sessions"))) {
        if (AgentFiles::extension(file) != "json") continue;
        const auto bytes = AgentFiles::readPrefix(file, 1 << 20);
        if (!bytes) continue;
        // Parsing without exceptions: malformed text gives a discarded value, and that file is
        // skipped.
        const auto json = nlohmann::json::parse(*bytes, nullptr, false);
        if (json.is_discarded() || !json.is_object()) continue;
        const auto id = json.find("sessionId");
        const auto pid = json.find("pid");
        if (id == json.end() || !id->is_string() || pid == json.end() || !pid->is_number()) continue;
        const auto processID = asPid(*pid);
        if (processID && env_.isProcessAlive(*processID)) live[*processID] = id->get<std::string>();
    }
    return live;
}

// With a session id only that session's transcript counts. The project's own "tasks" folder has no
// id, so there any recent transcript of the project holds it back. A missing transcript is not
// recent.
bool ClaudeCodeDetector::transcriptIsRecent(const std::string& slug, const std::string& sessionID,
                                            Time cutoff) const {
    const std::string project = join(join(claudeFolder(), "projects"), slug);
    if (!sessionID.empty()) {
        const auto date = DetectorUtil::modified(join(project, sessionID + ".jsonl"));
        return date && *date > cutoff;
    }
    for (const auto& entry : DetectorUtil::children(project)) {
        if (AgentFiles::extension(entry) != "jsonl") continue;
        const auto date = DetectorUtil::modified(entry);
        if (date && *date > cutoff) return true;
    }
    return false;
}

std::optional<DevCacheLocation> ClaudeCodeDetector::taskOutputs() const {
    const std::string root = claudeTemp();
    if (!isOwnedDirectory(root, env_.userID)) return std::nullopt;
    const Time cutoff = AgentFiles::secondsBefore(env_.now, kTaskQuietSeconds);
    const auto sessions = sessionsIn(root);
    if (sessions.empty()) return std::nullopt;
    // Asked for only once there is something to judge. Without an answer no session can be shown
    // to be finished, so the whole row is left out.
    const auto uses = env_.openFiles();
    if (!uses) {
        Logger::scan().info("Claude Code: open files unknown; skipping task output");
        return std::nullopt;
    }
    std::set<std::string> live;
    for (const auto& [pid, id] : liveRegistry()) live.insert(id);

    std::vector<DevCacheMember> members;
    int64_t finished = 0;
    int64_t skipped = 0;
    for (const auto& session : sessions) {
        // Any one sign of life keeps the whole session. The registry test needs an id, so a
        // project's own "tasks" relies on the other three.
        if (!projectsWithRunningClaude(*uses, {session.slug}).empty() ||
            (!session.id.empty() && live.contains(session.id)) ||
            DetectorUtil::isInUse(session.folder, *uses) ||
            transcriptIsRecent(session.slug, session.id, cutoff)) {
            ++skipped;
            continue;
        }
        std::vector<std::string> old;
        for (const auto& file : session.files) {
            const auto f = facts(file);
            // Even a finished session gives up only files older than the cutoff. A file whose time
            // cannot be read counts as written now and stays. With now at 12:00 the cutoff is
            // 11:00: a file of 10:59 is listed, one of 11:00 is not.
            if ((f && f->modified ? *f->modified : env_.now) < cutoff) old.push_back(file);
        }
        // Only recent files: the session counts neither as finished nor as skipped.
        if (old.empty()) continue;
        ++finished;
        for (const auto& file : old) members.push_back({file, DetectorUtil::fileSize(file)});
    }
    if (skipped > 0)
        Logger::scan().info(fmt::format("Claude Code: skipped task output of {} running sessions", skipped));
    // Counted before the members are moved into the row, since the note in the same call needs the
    // number.
    const auto files = static_cast<int64_t>(members.size());
    auto location =
        row(root, ReclaimSafety::confirm, "Task output",
            fmt::format("{} from {}. Projects where Claude Code is running and all scratchpads are "
                        "skipped.",
                        AgentFiles::counted(files, "output file"),
                        AgentFiles::counted(finished, "finished session")),
            std::move(members));
    if (location.sizeBytes <= 0) return std::nullopt;
    return location;
}

// Repeats the tests of taskOutputs for one file, with the open files and the registry read again,
// and returns the first reason that applies. Callers must tell no value (not a task output file)
// from an empty list (nothing holds it).
std::optional<std::vector<std::string>> ClaudeCodeDetector::taskOutputBlockers(
    const std::string& path) const {
    const std::string root = claudeTemp();
    const std::string r = PathSignatures::canonical(AgentFiles::standardized(root));
    const std::string t = PathSignatures::canonical(AgentFiles::standardized(path));
    // The added "/" keeps a sibling such as "claude-5012" from matching the root "claude-501".
    if (!t.starts_with(r + "/")) return std::nullopt;
    if (AgentFiles::extension(t) != "output") return std::nullopt;
    if (AgentFiles::lastComponent(AgentFiles::parent(t)) != "tasks") return std::nullopt;
    const std::vector<std::string> pieces = pathComponents(std::string_view(t).substr(r.size() + 1));
    // Three pieces are slug/tasks/x.output, four are slug/id/tasks/x.output, the same two layouts
    // that sessionsIn lists.
    if (pieces.size() != 3 && pieces.size() != 4) return std::nullopt;
    if (!isOwnedDirectory(root, env_.userID))
        return std::vector<std::string>{"Not this user's Claude Code folder"};
    const auto uses = env_.openFiles();
    if (!uses) return std::vector<std::string>{"Open files could not be checked"};

    const std::string& slug = pieces[0];
    const std::string sessionID = pieces.size() == 4 ? pieces[1] : std::string();
    // Two steps up, from the file past "tasks", gives the same folder that Session holds for the
    // open-file test.
    const std::string folder = AgentFiles::parent(AgentFiles::parent(t));
    const Time cutoff = AgentFiles::secondsBefore(env_.now, kTaskQuietSeconds);
    std::set<std::string> live;
    for (const auto& [pid, id] : liveRegistry()) live.insert(id);

    if (!projectsWithRunningClaude(*uses, {slug}).empty())
        return std::vector<std::string>{"Claude Code is running in this project"};
    if (!sessionID.empty() && live.contains(sessionID))
        return std::vector<std::string>{"The session is running"};
    if (DetectorUtil::isInUse(folder, *uses)) return std::vector<std::string>{"In use"};
    if (transcriptIsRecent(slug, sessionID, cutoff))
        return std::vector<std::string>{"The session was active in the last hour"};
    // The counterpart of the age test in taskOutputs: a file written exactly at the cutoff stays
    // in both.
    if (const auto written = DetectorUtil::modified(path); written && *written >= cutoff)
        return std::vector<std::string>{"Written in the last hour"};
    return std::vector<std::string>{};
}

}  // namespace velmora
