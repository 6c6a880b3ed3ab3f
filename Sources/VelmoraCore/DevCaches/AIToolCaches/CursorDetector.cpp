/*
 * Builds the rows for one editor by probing fixed subpaths of base(), and separately tells whether
 * a given path has to stay while the editor runs. detect() lists the plain cache folders first,
 * then asks stateBackup(), deadWorkspaces() and, for Cursor, snapshotPacks(), each of which drops
 * out on its own while the editor runs. deadWorkspaces() passes each entry's workspace.json to
 * workspaceTarget() and the result to isGone(). closedEditorBlockers() matches the same state
 * paths again from the outside, so its patterns have to be kept in step with the row builders.
 * Nothing is removed here; rows only carry the command for it.
 */
#include "DevCaches/AIToolCaches/CursorDetector.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DevCaches/AIToolCaches/AgentFiles.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "Model/Logger.hpp"
#include "Model/PercentDecoding.hpp"
#include "PathSignatures/PathSignatures.hpp"
#include "Platform/PathComponents.hpp"

namespace velmora {

namespace {

using AgentFiles::facts;
using AgentFiles::join;

// Missing facts count as no, and a link is refused, so a row or member does not stand for a folder
// that lives somewhere else.
bool plainCursorFolder(const std::string& path) {
    const auto f = facts(path);
    return f && f->directory && !f->link;
}

// Keeps "nothing there" apart from "could not tell": errno is saved right after the failure for
// isGone() to examine, and *error is left alone on success. lstat does not follow a final link, so
// a dangling link still counts as present.
bool lstatSucceeds(const std::string& path, int* error) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) return true;
    *error = errno;
    return false;
}

}  // namespace

CursorDetector::CursorDetector(Editor editor, DetectorEnvironment environment)
    : editor_(editor), env_(std::move(environment)) {}

std::string CursorDetector::name() const {
    return editor_ == Editor::cursor ? "Cursor" : "VSCode";
}

std::string CursorDetector::displayName() const {
    return editor_ == Editor::cursor ? "Cursor" : "VS Code";
}

// The row builders join subpaths onto this without testing it, so they rely on detect() having
// returned early when it is empty.
std::string CursorDetector::base() const {
    const auto& tools = env_.pathRules->tools;
    const auto& place = editor_ == Editor::cursor ? tools.cursorSupport : tools.codeSupport;
    return place ? place->in(env_.xdgFolders()) : std::string();
}

// detect() lists these as auto_ and without asking editorRuns(), so a name added here is offered
// even while the editor is open.
std::vector<std::string> CursorDetector::cacheFolders(Editor editor) {
    if (editor == Editor::cursor) return {"CachedData", "Cache", "GPUCache", "CachedExtensionVSIXs"};
    return {"GPUCache"};
}

// In a live() environment this reads the process table that its copies share and that is taken
// once. An editor started after that is not noticed; a fresh answer needs a fresh environment.
bool CursorDetector::editorRuns() const {
    return env_.isRunning(editor_ == Editor::cursor ? ProcessMatcher::cursor() : ProcessMatcher::vsCode());
}

// Fills what the rows have in common; label, note and members are left to the caller. detectorName
// is name(), so VS Code rows carry "VSCode" there while their notes use displayName().
DevCacheLocation CursorDetector::location(std::string path, int64_t size, ReclaimSafety safety) const {
    DevCacheLocation row;
    row.path = std::move(path);
    row.sizeBytes = size;
    row.detectorName = name();
    row.safety = safety;
    row.cleanCommand = CleanCommand::removeDirectory();
    return row;
}

std::vector<DevCacheLocation> CursorDetector::detect() const {
    const std::string support = base();
    if (support.empty() || !DetectorUtil::isDirectory(support)) return {};
    std::vector<DevCacheLocation> rows;
    for (const auto& folderName : cacheFolders(editor_)) {
        const std::string folder = join(support, folderName);
        if (!plainCursorFolder(folder)) continue;
        const int64_t size = env_.directorySize(folder);
        // A folder that is empty or could not be measured gives no row.
        if (size < 1) continue;
        rows.push_back(location(folder, size, ReclaimSafety::auto_));
    }
    if (auto backup = stateBackup()) rows.push_back(std::move(*backup));
    if (auto workspaces = deadWorkspaces()) rows.push_back(std::move(*workspaces));
    if (editor_ == Editor::cursor) {
        if (auto packs = snapshotPacks()) rows.push_back(std::move(*packs));
    }
    return rows;
}

std::optional<DevCacheLocation> CursorDetector::stateBackup() const {
    const std::string file = join(base(), "User/globalStorage/state.vscdb.backup");
    if (!DetectorUtil::isRegularFile(file)) return std::nullopt;
    const int64_t size = DetectorUtil::fileSize(file);
    if (size < 1) return std::nullopt;
    // Asked after the file tests, so the log mentions a skip only when there was a backup to list.
    if (editorRuns()) {
        Logger::scan().info(fmt::format("{} is running; skipping state.vscdb.backup", displayName()));
        return std::nullopt;
    }
    auto row = location(file, size, ReclaimSafety::confirm);
    row.label = "State backup";
    row.note =
        fmt::format("A copy of {}'s global state database. The live database is not touched.", displayName());
    return row;
}

std::optional<DevCacheLocation> CursorDetector::deadWorkspaces() const {
    const std::string folder = join(base(), "User/workspaceStorage");
    if (!DetectorUtil::isDirectory(folder)) return std::nullopt;
    if (editorRuns()) {
        Logger::scan().info(fmt::format("{} is running; skipping workspace state", displayName()));
        return std::nullopt;
    }
    std::vector<DevCacheMember> members;
    std::vector<std::string> names;
    for (const auto& entry : DetectorUtil::children(folder)) {
        if (!plainCursorFolder(entry)) continue;
        const auto target = workspaceTarget(join(entry, "workspace.json"));
        // Both answers are needed: a workspace.json that can't be read or names a remote place
        // leaves the entry alone, and so does a target that may merely be out of reach.
        if (!target || !isGone(*target, *env_.pathRules)) continue;
        members.push_back({entry, env_.directorySize(entry)});
        // The note shows the name of the deleted project folder, not that of the storage folder
        // holding its state.
        names.push_back(AgentFiles::lastComponent(*target));
    }
    if (members.empty()) return std::nullopt;
    const int64_t total = DevCacheMember::totalBytes(members);
    std::string shown;
    // Targets a, b, c and d give "a, b, c" and then ", ..."; exactly three names get no dots.
    for (size_t i = 0; i < names.size() && i < 3; ++i) shown += (i == 0 ? "" : ", ") + names[i];
    if (names.size() >= 4) shown += ", ...";
    // The path is the parent shared with live workspaces, while the size and members cover the
    // dead ones alone. Whatever acts on this row has to go by its members.
    auto row = location(folder, total, ReclaimSafety::confirm);
    row.label = "Deleted workspaces";
    row.note = fmt::format("{} whose folder no longer exists ({}).",
                           AgentFiles::counted(static_cast<int64_t>(members.size()), "workspace"), shown);
    row.members = std::move(members);
    return row;
}

std::optional<DevCacheLocation> CursorDetector::snapshotPacks() const {
    const std::string folder = join(base(), "snapshots");
    if (!DetectorUtil::isDirectory(folder)) return std::nullopt;
    const int64_t size = env_.directorySize(folder);
    if (size < 1) return std::nullopt;
    if (editorRuns()) {
        Logger::scan().info("Cursor is running; skipping snapshots");
        return std::nullopt;
    }
    auto row = location(folder, size, ReclaimSafety::confirm);
    row.label = "Snapshot packs";
    row.note =
        "Cursor's local snapshot packs. Listed only while Cursor is closed; some versions write them again "
        "at launch.";
    return row;
}

std::optional<std::string> CursorDetector::workspaceTarget(const std::string& workspaceFile) {
    const auto bytes = AgentFiles::readPrefix(workspaceFile, 1 << 20);
    if (!bytes) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value. JSON cut short by the
    // read bound above ends the same way, as no target.
    const auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    std::string text;
    // "folder" wins when both keys are present; if it is there but is no string, "workspace" is
    // still tried.
    if (const auto it = json.find("folder"); it != json.end() && it->is_string()) {
        text = it->get<std::string>();
    } else if (const auto ws = json.find("workspace"); ws != json.end() && ws->is_string()) {
        text = ws->get<std::string>();
    } else {
        return std::nullopt;
    }
    // Only "file:" URLs name a local place; the authority, if any, is skipped.
    if (!text.starts_with("file:")) return std::nullopt;
    std::string_view rest = std::string_view(text).substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    // Query and fragment are cut before decoding, so a "%23" in a folder name is not mistaken for
    // the start of a fragment. When neither sign occurs, the npos count keeps the whole text.
    rest = rest.substr(0, rest.find_first_of("?#"));
    auto path = percentDecoded(rest, false);
    if (!path || path->empty()) return std::nullopt;
    return path;
}

// Leans towards "not gone", because a true answer puts the workspace's saved state up for removal.
bool CursorDetector::isGone(const std::string& path, const PlatformPathRules& rules,
                            const MountProbe& isMountPoint) {
    int error = 0;
    if (lstatSucceeds(path, &error)) return false;
    // Denied access or another error says nothing about deletion, so the target counts as still
    // there.
    if (error != ENOENT) return false;
    const auto parts = pathComponents(path);
    for (const auto& drives : rules.driveFolders) {
        const auto folder = pathComponents(drives.folder);
        if (folder.empty() || parts.size() < folder.size()) continue;
        if (!std::equal(folder.begin(), folder.end(), parts.begin())) continue;
        // The volume's own folder: the drive folder, then the user with
        // per-user folders, then the volume's name.
        const size_t depth = folder.size() + (drives.perUser ? 2 : 1);
        // The path stops above any volume, so there is no drive whose absence could explain the
        // missing target.
        if (parts.size() < depth) return true;
        std::string volume;
        // For a drive folder /media with per-user folders, /media/ann/disk/proj has depth 1 + 2 =
        // 3 and the volume /media/ann/disk. For /Volumes without them, /Volumes/Disk/proj has
        // depth 2 and the volume /Volumes/Disk.
        for (size_t i = 0; i < depth; ++i) volume += "/" + parts[i];
        struct stat st {};
        // A volume folder that can't be reached means the drive is away, so the target may come
        // back with it. Unlike the lstat above, stat follows a link that stands for the volume.
        if (stat(volume.c_str(), &st) != 0) return false;
        // A mounted volume: the target was deleted.
        return !rules.drivesAreMountPoints || isMountPoint(volume);
    }
    return true;
}

// There are three answers: nothing for a path outside the editor's guarded state, an empty list
// for a guarded path while the editor is closed, and one reason while it runs. Callers have to
// tell nothing and an empty list apart.
std::optional<std::vector<std::string>> CursorDetector::closedEditorBlockers(const std::string& path) const {
    const std::string support = base();
    if (support.empty()) return std::nullopt;
    // Both sides go through the same two steps, so that different spellings of one path still
    // compare equal.
    const std::string p = PathSignatures::canonical(AgentFiles::standardized(path));
    const std::string b = PathSignatures::canonical(AgentFiles::standardized(support));
    // The backup and the snapshots folder have to match exactly, while anything below
    // workspaceStorage is guarded, which covers the members of the deleted-workspaces row.
    const bool guarded = p == b + "/User/globalStorage/state.vscdb.backup" || p == b + "/snapshots" ||
                         p.starts_with(b + "/User/workspaceStorage/");
    if (!guarded) return std::nullopt;
    if (editorRuns()) return std::vector<std::string>{displayName() + " is running"};
    return std::vector<std::string>{};
}

}  // namespace velmora
