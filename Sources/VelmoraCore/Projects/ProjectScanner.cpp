// The scanner's folder tests.
#include "Projects/ProjectScanner.hpp"

#include <algorithm>

namespace velmora {

// Finds the git projects below the home folder, measures each with its build folders and then lets
// git classify those folders. `run` makes two parallel passes over one list of roots: the sizes
// first, then the git checks, which need the folders found by the first pass. Record i belongs to
// root i throughout. Workers change the records under one lock, and the caller receives copies.
// The path tests keep a folder off the list when it lies in or contains another repository.
bool ProjectScanner::isInside(const std::string& path, const std::string& root) {
    const std::string prefix = root + "/";
    // The slash in the prefix keeps "/w/app2/build" out of "/w/app"; the size test refuses the
    // root itself.
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    size_t start = prefix.size();
    while (true) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto piece = std::string_view(path).substr(start, end - start);
        // Each piece is checked, so "/w/app/a/../b" is refused although it starts with the root.
        // Doubled and trailing slashes give an empty piece and are refused too.
        if (piece.empty() || piece == "." || piece == ".." || piece == ".git") return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

bool ProjectScanner::belongsToNestedRepo(const std::string& path, const std::string& root,
                                         const std::set<std::string>& repoRoots, const UnusedFileSystem& fs) {
    const std::string prefix = root + "/";
    std::string current = path;
    // Climbs from the path towards the root and stops before it: for "/w/app/lib/build" it tests
    // that folder and "/w/app/lib". The root is a repository itself, so testing it would make
    // every folder look nested.
    while (current.size() > root.size()) {
        if (current.compare(0, prefix.size(), prefix) != 0) return false;
        if (repoRoots.count(current) || fs.fileExists(current + "/.git")) return true;
        const auto slash = current.rfind('/');
        if (slash == std::string::npos) return false;
        current.resize(slash);
    }
    return false;
}

bool ProjectScanner::holdsRepo(const std::string& path, const std::vector<std::string>& markerDirs) {
    const std::string below = path + "/";
    // `markerDirs` must be sorted. A mismatch alone does not end the search, because a sibling
    // such as "/w/a-b" sorts between "/w/a" and "/w/a/c".
    for (auto it = std::lower_bound(markerDirs.begin(), markerDirs.end(), path); it != markerDirs.end(); ++it) {
        if (*it == path || it->compare(0, below.size(), below) == 0) return true;
        // Everything inside the path sorts between the path and its "/" form.
        if (*it > below) return false;
    }
    return false;
}

}  // namespace velmora

// The scan itself.
#include <chrono>
#include <mutex>
#include <thread>

#include "Platform/GitClient.hpp"
#include "Projects/ProjectBuildFolders.hpp"
#include "Projects/ProjectGitChecks.hpp"
#include "Worktrees/WorktreeDiscovery.hpp"

namespace velmora {

namespace {

std::set<std::string> buildNames() {
    const auto& names = ProjectBuildFolders::names();
    return {names.begin(), names.end()};
}

// Admits one update every quarter second; the first always.
class Throttle {
public:
    explicit Throttle(std::shared_ptr<const UnusedClock> clock) : clock_(std::move(clock)) {}
    bool admit() {
        // Workers of one pass call this at the same time, so reading and setting `last_` must
        // happen under one lock.
        std::lock_guard lock(mutex_);
        const auto now = clock_ ? clock_->now() : std::chrono::system_clock::now();
        // The wait runs from the last admitted update. Calls at 0, 100 and 260 ms admit the first
        // and the third; the refused one is dropped, not queued.
        if (last_ && now - *last_ < std::chrono::milliseconds(250)) return false;
        last_ = now;
        return true;
    }

private:
    std::shared_ptr<const UnusedClock> clock_;
    std::mutex mutex_;
    std::optional<UnusedDate> last_;
};

}  // namespace

std::vector<std::string> ProjectScanner::markerDirs(const UnusedIndexReading& index, const std::string& scanId,
                                                    const std::string& home) {
    std::vector<UnusedIndexEntry> entries;
    try {
        entries = index.unusedGitMarkers(scanId, home);
    } catch (const std::exception&) {
        // An index that fails here counts as one without markers, so the scan finds no projects
        // instead of throwing.
        entries.clear();
    }
    // The set removes duplicates and sorts, and `holdsRepo` relies on that order for its binary
    // search.
    std::set<std::string> folders;
    for (const auto& entry : entries) {
        const auto slash = entry.path.rfind('/');
        if (slash != std::string::npos) folders.insert(entry.path.substr(0, slash));
    }
    return {folders.begin(), folders.end()};
}

bool ProjectScanner::isCandidate(const std::string& folder, const std::string& home) {
    const std::string prefix = home + "/";
    if (folder == home || folder.compare(0, prefix.size(), prefix) != 0) return false;
    if (WorktreeDiscovery::isExcluded(folder, home)) return false;
    // Only the pieces below home are tested, so a hidden folder above home rules nothing out.
    // Below it, one hidden piece or one build folder name drops the repository.
    size_t start = prefix.size();
    while (start <= folder.size()) {
        const auto end = std::min(folder.find('/', start), folder.size());
        const auto piece = folder.substr(start, end - start);
        if (!piece.empty() && (piece.front() == '.' || ProjectBuildFolders::names().count(piece))) return false;
        start = end + 1;
    }
    return true;
}

ProjectScanner::Discovery ProjectScanner::discover() const {
    return discover(markerDirs(*index, scanId, env.homeDirectory));
}

ProjectScanner::Discovery ProjectScanner::discover(const std::vector<std::string>& markers) const {
    Discovery found;
    std::int64_t kept = 0;
    for (const auto& folder : markers) {
        // The marker must still be a folder on disk, which leaves out the ".git" files of linked
        // worktrees and submodules.
        if (!isCandidate(folder, env.homeDirectory) || !env.fileSystem->isDirectory(folder + "/.git")) continue;
        // Only accepted folders count towards the limit: with 2,000, the 2,001st is left out and
        // sets `truncated`.
        if (kept++ < limits.repoLimit) {
            found.roots.push_back(folder);
        } else {
            found.truncated = true;
        }
    }
    return found;
}

ProjectScanner::Measurement ProjectScanner::measure(const std::string& root, const std::set<std::string>& repoRoots,
                                                    const std::vector<std::string>& markers) const {
    Measurement result;
    std::optional<UnusedIndexEntry> entry;
    try {
        entry = index->unusedEntry(scanId, root);
    } catch (const std::exception&) {
        entry.reset();
    }
    std::vector<std::pair<std::string, std::int64_t>> candidates;
    // An entry without any allocated bytes is treated like a missing one, and the folder is walked
    // instead.
    if (entry && entry->allocSize >= 1) {
        result.totalBytes = entry->allocSize;
        try {
            for (const auto& folder : index->unusedFolders(scanId, root, buildNames()))
                candidates.emplace_back(folder.path, folder.allocSize);
        } catch (const std::exception&) {
            // The total from the index stays valid; only the folder list is given up.
            candidates.clear();
        }
    } else {
        const auto walk = env.fileSystem->walkWorktree(root, buildNames(), limits.walkLimit);
        // A failed walk leaves the total empty, which is different from a measured size of 0.
        if (!walk) return result;
        result.totalBytes = walk->totalBytes;
        // A walk that stopped at its limit has seen only part of the tree, so its total is a
        // minimum.
        result.sizeIsLowerBound = walk->truncated;
        for (const auto& [path, bytes] : walk->buildFolders) candidates.emplace_back(path, bytes);
    }
    const auto& fs = *env.fileSystem;
    for (const auto& [path, bytes] : candidates) {
        // The size and path tests come first, as they need no disk access. The last two look in
        // opposite directions: one for a repository around the folder, the other for one inside
        // it. A folder of exactly `minFolderBytes` stays.
        if (bytes < limits.minFolderBytes || !isInside(path, root) || !ProjectBuildFolders::matches(path, fs) ||
            belongsToNestedRepo(path, root, repoRoots, fs) || holdsRepo(path, markers)) {
            continue;
        }
        result.folders.push_back({path, bytes, ProjectBuildFolder::Status::pending()});
    }
    std::sort(result.folders.begin(), result.folders.end(), [](const auto& a, const auto& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.path < b.path;
    });
    return result;
}

// Cancelling is noticed only between items: a body that has started runs to its end, and later
// indexes are not taken.
void ProjectScanner::forEach(std::int64_t count, std::int64_t width, const std::function<bool()>& isCancelled,
                             const std::function<void(std::int64_t)>& body) {
    std::mutex counterLock;
    std::int64_t next = 0;
    const auto worker = [&] {
        while (!isCancelled()) {
            std::int64_t index = 0;
            {
                // The lock covers just the counter, so each index goes to one worker while the
                // bodies run in parallel.
                std::lock_guard lock(counterLock);
                index = next++;
            }
            if (index >= count) return;
            body(index);
        }
    };
    // The calling thread is one of the workers: 3 items at width 4 give 3 workers, two of them new
    // threads.
    const auto workers = std::max<std::int64_t>(1, std::min(count, width));
    // Declared after the counter and its lock, so it is destroyed first: the threads are joined
    // while both still exist, and all work is done when this function returns.
    std::vector<std::jthread> threads;
    for (std::int64_t i = 1; i < workers; ++i) threads.emplace_back(worker);
    worker();
}

ProjectScanner::Report ProjectScanner::run(const std::function<bool()>& isCancelled,
                                           const std::function<void(const std::vector<ProjectRecord>&)>& onUpdate) const {
    const auto markers = markerDirs(*index, scanId, env.homeDirectory);
    const auto discovery = discover(markers);
    const auto& roots = discovery.roots;
    const std::set<std::string> rootSet(roots.begin(), roots.end());

    std::mutex recordLock;
    std::vector<ProjectRecord> records;
    for (const auto& root : roots) records.push_back(ProjectRecord{root, std::nullopt, {}, std::nullopt, std::nullopt,
                                                                   false, ProjectRecord::Phase::sizing});
    // Callbacks get a copy made under the lock and run after it is released, so a slow one does
    // not hold up the records. Throttled updates arrive on worker threads, possibly two at once.
    const auto copy = [&] {
        std::lock_guard lock(recordLock);
        return records;
    };
    // Shows every project at once, before any size is known.
    onUpdate(copy());

    Throttle throttle(env.clock);
    const auto width = std::max<std::int64_t>(1, limits.concurrency);
    const auto count = static_cast<std::int64_t>(roots.size());
    if (count > 0) {
        forEach(count, width, isCancelled, [&](std::int64_t i) {
            // Measuring runs outside the lock; only storing the result needs it.
            auto measured = measure(roots[static_cast<size_t>(i)], rootSet, markers);
            {
                std::lock_guard lock(recordLock);
                auto& record = records[static_cast<size_t>(i)];
                record.totalBytes = measured.totalBytes;
                record.folders = std::move(measured.folders);
                record.sizeIsLowerBound = measured.sizeIsLowerBound;
                record.phase = ProjectRecord::Phase::checking;
            }
            if (throttle.admit()) onUpdate(copy());
        });
    }
    // Cancelled here, records may still be in the sizing phase, and no further update is sent.
    if (isCancelled()) return {copy(), discovery.truncated, false, true};
    // Not throttled, since the update for the last measured project may have been refused.
    onUpdate(copy());

    const auto gitPath = GitClient::locate(*env.fileSystem);
    if (!gitPath) {
        {
            std::lock_guard lock(recordLock);
            for (auto& record : records) {
                // Without git the sizes are still shown, but an unverified record is never
                // selectable.
                record.git = ProjectGitState::unverified("git is not installed", {});
                for (auto& folder : record.folders) folder.status = ProjectBuildFolder::Status::unchecked();
                record.phase = ProjectRecord::Phase::ready;
            }
        }
        auto finalRecords = copy();
        onUpdate(finalRecords);
        return {std::move(finalRecords), discovery.truncated, true, false};
    }
    const ProjectGitChecks checks(GitClient{env.process, *gitPath, env.thresholds.gitTimeoutSeconds}, env.fileSystem);
    // One snapshot is taken before the pass and shared by all projects.
    const auto snapshot = env.openFiles ? env.openFiles->snapshot() : std::vector<OpenPathUse>{};
    if (count > 0) {
        forEach(count, width, isCancelled, [&](std::int64_t i) {
            const auto& root = roots[static_cast<size_t>(i)];
            std::vector<ProjectBuildFolder> folders;
            {
                std::lock_guard lock(recordLock);
                // The git calls work on a copy, so the lock is not held while they run.
                folders = records[static_cast<size_t>(i)].folders;
            }
            auto state = checks.state(root);
            std::optional<UnusedDate> lastCommit;
            // A repository that failed the check gets no further git command, and its folders are
            // marked as unchecked.
            if (state.unverifiedReason) {
                for (auto& folder : folders) folder.status = ProjectBuildFolder::Status::unchecked();
            } else {
                lastCommit = checks.lastCommit(root);
                folders = checks.classify(std::move(folders), root, snapshot);
            }
            {
                std::lock_guard lock(recordLock);
                auto& record = records[static_cast<size_t>(i)];
                record.git = std::move(state);
                record.lastCommit = lastCommit;
                record.folders = std::move(folders);
                record.phase = ProjectRecord::Phase::ready;
            }
            if (throttle.admit()) onUpdate(copy());
        });
    }
    auto finalRecords = copy();
    const bool cancelled = isCancelled();
    // Sent even after a cancel; some records may then still be in the checking phase.
    onUpdate(finalRecords);
    return {std::move(finalRecords), discovery.truncated, false, cancelled};
}

}  // namespace velmora
