/*
 * Splits each repository in the Hugging Face hub cache into parts still in use and parts that may
 * go, and reports both as rows. detect() lists the repositories under hubRoot(), and analyze()
 * matches their revision folders against the hashes in the ref files, then sorts blobs by which
 * revisions link to them. Old parts and the remainder become rows per repository, while partial
 * downloads are gathered across repositories into one row. The datasets cache is handled last and
 * must show a known layout first. Nothing is deleted here; the rows carry the clean command.
 */
#include "DevCaches/Detectors/HuggingFaceDetector.hpp"

#include <unistd.h>

#include <climits>
#include <map>

#include <fmt/format.h>

#include "DevCaches/AIToolCaches/AgentFiles.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/Detectors/ModelStoreFiles.hpp"
#include "Model/Logger.hpp"

namespace velmora {

namespace {

using ModelStoreFiles::joined;
using ModelStoreFiles::lastComponent;

// "." and ".." components worked out by text; links are not resolved.
using AgentFiles::standardized;

// Ref files may end in a newline, which would keep a hash from matching its revision folder's
// name. Text of nothing but whitespace gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// A real folder: the directory flag is set and it is no link.
bool realFolder(const std::string& path) {
    return DetectorUtil::isDirectory(path);
}

}  // namespace

HuggingFaceDetector::HuggingFaceDetector(DetectorEnvironment environment) : env_(std::move(environment)) {}

// With neither variable set this is .cache/huggingface in the home folder, so hubRoot() ends at
// .cache/huggingface/hub.
std::string HuggingFaceDetector::hfHome() const {
    if (auto folder = env_.variable("HF_HOME")) return *folder;
    const auto cache = env_.variable("XDG_CACHE_HOME").value_or(joined(env_.home, ".cache"));
    return joined(cache, "huggingface");
}

// A variable naming the hub folder itself wins over one that moves the whole Hugging Face home,
// and HF_HUB_CACHE wins when both hub variables are set.
std::string HuggingFaceDetector::hubRoot() const {
    if (auto folder = env_.variable("HF_HUB_CACHE")) return *folder;
    if (auto folder = env_.variable("HUGGINGFACE_HUB_CACHE")) return *folder;
    return joined(hfHome(), "hub");
}

std::string HuggingFaceDetector::datasetsCache() const {
    if (auto folder = env_.variable("HF_DATASETS_CACHE")) return *folder;
    return joined(hfHome(), "datasets");
}

// Entries without one of these prefixes give nothing, which makes detect() pass over them.
std::optional<std::string> HuggingFaceDetector::repoKind(const std::string& folderName) {
    for (const char* kind : {"models", "datasets", "spaces"}) {
        if (folderName.starts_with(std::string(kind) + "--")) return std::string(kind);
    }
    return std::nullopt;
}

std::string HuggingFaceDetector::repoLabel(const std::string& folderName, const std::string& kind) {
    // Skips the kind and its two dashes: "models--org--name" leaves "org--name", and each further
    // "--" becomes a slash. A bare "models--" leaves an empty label.
    const std::string rest = folderName.size() > kind.size() + 2 ? folderName.substr(kind.size() + 2) : "";
    std::string label;
    size_t start = 0;
    while (true) {
        const auto next = rest.find("--", start);
        label += rest.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (next == std::string::npos) break;
        label += "/";
        start = next + 2;
    }
    if (kind == "datasets") return "Dataset " + label;
    if (kind == "spaces") return "Space " + label;
    return label;
}

// Refs can lie in nested folders, so the whole tree is walked. A missing refs folder gives an
// empty set, and analyze() then falls back to the newest revision.
std::set<std::string> HuggingFaceDetector::refTargets(const std::string& refsFolder) {
    std::set<std::string> targets;
    ModelStoreFiles::walk(refsFolder, [&](const ModelStoreFiles::WalkEntry& entry) {
        if (!entry.isRegularFile) return;
        const auto text = ModelStoreFiles::readText(entry.path);
        if (!text) return;
        auto hash = trimmed(*text);
        if (!hash.empty()) targets.insert(std::move(hash));
    });
    return targets;
}

// Links are matched by text without opening their targets, so a link to a missing blob still gives
// its name.
std::set<std::string> HuggingFaceDetector::blobLinks(const std::string& revision,
                                                     const std::string& blobsFolder) {
    std::set<std::string> names;
    const std::string blobs = standardized(blobsFolder);
    ModelStoreFiles::walk(revision, [&](const ModelStoreFiles::WalkEntry& entry) {
        if (!entry.isSymlink) return;
        char buffer[PATH_MAX];
        const ssize_t n = readlink(entry.path.c_str(), buffer, sizeof buffer);
        // readlink adds no terminator and cuts a long target silently, so a result that fills the
        // buffer may be incomplete and is dropped.
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer)) return;
        const std::string target(buffer, static_cast<size_t>(n));
        // A relative target counts from the link's own folder: "../../blobs/abc" in snapshots/rev
        // works out to blobs/abc of the same repository.
        const std::string full = standardized(
            target.starts_with('/') ? target : joined(ModelStoreFiles::parentFolder(entry.path), target));
        // Links that end anywhere but directly in this blobs folder are ignored.
        if (ModelStoreFiles::parentFolder(full) == blobs) names.insert(lastComponent(full));
    });
    return names;
}

// The members count old revision folders and loose blobs together, so the difference is the number
// of blobs. With 2 revisions and 5 members the note reads "2 revisions no branch or tag points to,
// 3 files no kept revision uses. The current revision stays." Expects at least one member, as
// detect() ensures.
std::string HuggingFaceDetector::oldNote(int64_t revisions, int64_t members) {
    const int64_t extra = members - revisions;
    std::vector<std::string> phrases;
    if (revisions >= 1)
        phrases.push_back(
            fmt::format("{} revision{} no branch or tag points to", revisions, revisions == 1 ? "" : "s"));
    if (extra > 0)
        phrases.push_back(fmt::format("{} file{} no kept revision uses", extra, extra == 1 ? "" : "s"));
    std::string note;
    for (const auto& phrase : phrases) note += (note.empty() ? "" : ", ") + phrase;
    return note + ". The current revision stays.";
}

// Works in two passes: first decide which revisions stay, then judge each blob by the revisions
// that link to it. The blob pass needs both link sets complete, since one blob can serve several
// revisions.
HuggingFaceDetector::RepoAnalysis HuggingFaceDetector::analyze(const std::string& repo) const {
    const std::string blobs = joined(repo, "blobs");
    const std::string snapshots = joined(repo, "snapshots");
    const auto cutoff = env_.now - std::chrono::seconds(ageLimitSeconds);

    std::vector<std::string> revisions;
    for (const auto& path : DetectorUtil::children(snapshots)) {
        if (realFolder(path)) revisions.push_back(path);
    }
    const auto targets = refTargets(joined(repo, "refs"));
    std::set<std::string> kept;
    for (const auto& revision : revisions) {
        if (targets.contains(lastComponent(revision))) kept.insert(lastComponent(revision));
    }
    // When no ref matches a folder on disk, the most recently modified revision stays, so a
    // repository with revisions keeps at least one. A dated folder beats an undated one, and on
    // equal dates the one listed first wins.
    if (kept.empty() && !revisions.empty()) {
        size_t newest = 0;
        auto newestDate = DetectorUtil::modified(revisions[0]);
        for (size_t i = 1; i < revisions.size(); ++i) {
            const auto date = DetectorUtil::modified(revisions[i]);
            if (date && (!newestDate || *date > *newestDate)) {
                newest = i;
                newestDate = date;
            }
        }
        kept.insert(lastComponent(revisions[newest]));
    }

    RepoAnalysis analysis;
    std::set<std::string> keptBlobs;
    std::set<std::string> oldBlobs;
    std::vector<DevCacheMember> oldFolders;
    // Old folders go into the removable list before any blob.
    for (const auto& revision : revisions) {
        const auto links = blobLinks(revision, blobs);
        if (kept.contains(lastComponent(revision))) {
            keptBlobs.insert(links.begin(), links.end());
        } else {
            oldBlobs.insert(links.begin(), links.end());
            oldFolders.push_back({revision, env_.directorySize(revision)});
        }
    }
    analysis.oldRevisions = static_cast<int64_t>(oldFolders.size());
    analysis.keptRevisions = static_cast<int64_t>(kept.size());
    analysis.removable = std::move(oldFolders);

    for (const auto& path : DetectorUtil::children(blobs)) {
        if (!DetectorUtil::isRegularFile(path)) continue;
        const std::string name = lastComponent(path);
        const int64_t size = DetectorUtil::fileSize(path);
        // An unreadable date counts as now, so such a file does not pass the age test below.
        const auto date = DetectorUtil::modified(path).value_or(env_.now);
        // Lock files go in no list; whatever they weigh stays in the repository's remaining size.
        if (name.ends_with(".lock")) continue;
        // A recent partial file may belong to a download still running, so it is reported once it
        // is more than 86,400 seconds old. Exactly that age is not enough.
        if (name.ends_with(".incomplete") || name.ends_with(".part")) {
            if (date < cutoff) analysis.unfinished.push_back({path, size});
            continue;
        }
        // Tested before the old set, because a blob linked by both a kept and an old revision is
        // in both sets and has to stay.
        if (keptBlobs.contains(name)) {
            if (size >= weightThreshold) analysis.keptWeights.push_back(path);
            continue;
        }
        // Its revision is already judged old, so the blob's own age does not matter.
        if (oldBlobs.contains(name)) {
            analysis.removable.push_back({path, size});
            continue;
        }
        // No revision links to this blob. It may be freshly downloaded and not linked yet, so it
        // has to pass the age limit too.
        if (date < cutoff) analysis.removable.push_back({path, size});
    }
    return analysis;
}

// The row of what may go without touching a kept revision. With old revision
// folders it stands at the snapshots folder; with only blobs no revision uses
// (a repository that may have no snapshots folder at all) at the blobs folder,
// named by what it holds.
DevCacheLocation HuggingFaceDetector::oldPartsRow(const std::string& repo, const std::string& label,
                                                  RepoAnalysis& analysis) {
    DevCacheLocation location;
    location.safety = ReclaimSafety::confirm;
    // Has to run before the members are moved out below, as it counts them.
    std::string note = oldNote(analysis.oldRevisions, static_cast<int64_t>(analysis.removable.size()));
    if (analysis.oldRevisions > 0) {
        location.path = joined(repo, "snapshots");
        location.label = label + " old revisions";
    } else {
        location.path = joined(repo, "blobs");
        location.label = label + " unused files";
        // With no revision on disk there is no current revision to keep.
        const std::string stays = " The current revision stays.";
        // Drops the closing sentence oldNote() adds but leaves the full stop before it.
        if (analysis.keptRevisions == 0 && note.ends_with(stays)) note.resize(note.size() - stays.size());
    }
    location.note = std::move(note);
    location.members = std::move(analysis.removable);
    return location;
}

// The folder is offered for removal whole and a variable can point it anywhere, so its layout has
// to vouch for it: one real subfolder named "downloads" or like "org___name" is enough.
bool HuggingFaceDetector::looksLikeDatasetsCache(const std::string& folder) const {
    if (DetectorUtil::isTooBroadRoot(folder, env_.home, false)) {
        Logger::scan().info(fmt::format("Datasets cache at {} is too broad; skipping", folder));
        return false;
    }
    for (const auto& path : DetectorUtil::children(folder)) {
        if (!realFolder(path)) continue;
        const std::string name = lastComponent(path);
        if (name == "downloads") return true;
        // The three underscores must separate two parts, so a name that starts or ends with them
        // does not count.
        if (name.find("___") != std::string::npos && !name.starts_with("___") && !name.ends_with("___"))
            return true;
    }
    Logger::scan().info(fmt::format("{} has no datasets cache layout; skipping", folder));
    return false;
}

std::vector<DevCacheLocation> HuggingFaceDetector::detect() const {
    std::vector<DevCacheLocation> rows;
    auto row = [this](std::string path, int64_t size, ReclaimSafety safety, std::string label) {
        DevCacheLocation location;
        location.path = std::move(path);
        location.sizeBytes = size;
        location.detectorName = name();
        location.safety = safety;
        location.cleanCommand = CleanCommand::removeDirectory();
        location.label = std::move(label);
        return location;
    };

    const std::string hub = hubRoot();
    std::vector<DevCacheMember> unfinished;
    for (const auto& repo : DetectorUtil::children(hub)) {
        if (!realFolder(repo)) continue;
        const std::string folderName = lastComponent(repo);
        const auto kind = repoKind(folderName);
        if (!kind) continue;
        auto analysis = analyze(repo);
        // Copied rather than moved, since the total just below still reads the list.
        unfinished.insert(unfinished.end(), analysis.unfinished.begin(), analysis.unfinished.end());
        const std::string label = repoLabel(folderName, *kind);
        int64_t taken = DevCacheMember::totalBytes(analysis.unfinished);
        if (!analysis.removable.empty()) {
            // Added up before oldPartsRow() moves the members out of the analysis; afterwards the
            // total would be lost.
            const int64_t removable = DevCacheMember::totalBytes(analysis.removable);
            auto old = oldPartsRow(repo, label, analysis);
            old.sizeBytes = removable;
            old.detectorName = name();
            old.cleanCommand = CleanCommand::removeDirectory();
            rows.push_back(std::move(old));
            taken += removable;
        }
        // Bytes already listed as unfinished or removable are taken off so they are not counted
        // twice. A 10 GB repository with 1 GB unfinished and 3 GB removable shows 6 GB here, and
        // one with nothing left gets no row.
        const int64_t rest = env_.directorySize(repo) - taken;
        if (rest > 0) {
            auto whole = row(repo, rest, ReclaimSafety::confirm, label);
            if (analysis.keptRevisions >= 2)
                whole.note = fmt::format("{} revisions in use.", analysis.keptRevisions);
            whole.weightFiles = std::move(analysis.keptWeights);
            rows.push_back(std::move(whole));
        }
    }
    // One row for the whole hub: its path is the hub folder, but its size and members cover just
    // the partial files.
    if (!unfinished.empty()) {
        auto partial =
            row(hub, DevCacheMember::totalBytes(unfinished), ReclaimSafety::auto_, "Unfinished downloads");
        partial.note = fmt::format("{} partial download{} untouched for over a day.", unfinished.size(),
                                   unfinished.size() == 1 ? "" : "s");
        partial.members = std::move(unfinished);
        rows.push_back(std::move(partial));
    }
    const std::string datasets = datasetsCache();
    // The folder test comes first, so a missing datasets cache does not log a layout message.
    if (realFolder(datasets) && looksLikeDatasetsCache(datasets)) {
        const int64_t size = env_.directorySize(datasets);
        if (size > 0) rows.push_back(row(datasets, size, ReclaimSafety::confirm, "Datasets cache"));
    }
    return rows;
}

}  // namespace velmora
