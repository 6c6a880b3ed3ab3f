/*
 * Turns large build folders listed in the scan index into Trash candidates, each with dated
 * signals that speak for or against use. collect() filters a folder in stages: marker file,
 * enclosing repository, linked worktree, then git's ignore rules, so git starts only for folders
 * that passed the file checks. Two maps live for one collect() call and share work between
 * folders: findRepo() remembers which repository a folder belongs to, and readActivity() runs once
 * per repository. signalsFor() then combines that shared activity with the folder's own last
 * change.
 */
#include "Unused/Collectors/ProjectBuildCollector.hpp"

#include <charconv>
#include <chrono>
#include <set>

#include "Model/BuildFolderNames.hpp"
#include "Model/DescribeError.hpp"
#include "Platform/GitFileLimits.hpp"
#include "Platform/TextDecoding.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {

namespace {

constexpr double gitTimeout = 10.0;
// 365 days of 86,400 seconds; leap days are not counted.
constexpr double oneYearSeconds = 31'536'000.0;

std::string lastPathComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/a/b" gives "/a" and "/a" gives an empty text. Each call shortens a path that holds a slash,
// which is what lets the upward walk in findRepo() end.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash);
}

// Text made only of `spaces` gives an empty result; the early return is needed because `first`
// would otherwise be npos in the substr call.
std::string trimmedText(std::string_view text, std::string_view spaces = " \t\r\n") {
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(spaces);
    return std::string(text.substr(first, last - first + 1));
}

// The same set selects the folders in collect() and is handed to the work-file query in
// readActivity(), so both agree on what counts as a build folder.
std::set<std::string> buildNames() {
    const auto& names = BuildFolderNames::names();
    return {names.begin(), names.end()};
}

// Negative for a date in the future, so such a date can't pass the one-year test for a strong
// signal.
double secondsSince(UnusedDate date, const UnusedContext& context) {
    return std::chrono::duration<double>(context.now() - date).count();
}

UnusedSignal buildSignal(UnusedSignalKind kind, UnusedVerdict verdict, UnusedDate date, std::string detail,
                    std::string source, bool strong) {
    return UnusedSignal{kind, verdict, date, std::move(detail), std::move(source), strong, std::nullopt};
}

// Each source adds at most one signal, and a missing date adds none rather than counting as old.
// The commit, local activity and output each speak either way, depending on their age.
std::vector<UnusedSignal> signalsFor(const ProjectBuildCollector::RepoActivity& activity,
                                     std::optional<UnusedDate> output, const UnusedContext& context) {
    const auto& limits = context.thresholds();
    const UnusedDate now = context.now();
    std::vector<UnusedSignal> signals;
    // Only recent edits are reported. An old edit date adds no signal, so this source can speak
    // for use but not against it.
    if (const auto& edited = activity.workingTreeModified;
        edited && !context.isOlder(*edited, limits.repoInactiveDays)) {
        signals.push_back(buildSignal(UnusedSignalKind::workingTreeModified, UnusedVerdict::active, *edited,
                                 "Files edited " + UnusedFormat::ago(*edited, now), "Scan index", false));
    }
    if (const auto& commit = activity.lastCommit) {
        if (context.isOlder(*commit, limits.repoInactiveDays)) {
            signals.push_back(buildSignal(UnusedSignalKind::gitLastCommit, UnusedVerdict::unused, *commit,
                                     "Last commit " + UnusedFormat::monthYear(*commit), "git log",
                                     secondsSince(*commit, context) > oneYearSeconds));
        } else {
            signals.push_back(buildSignal(UnusedSignalKind::gitLastCommit, UnusedVerdict::active, *commit,
                                     "Committed " + UnusedFormat::ago(*commit, now), "git log", false));
        }
    }
    if (const auto& local = activity.localActivity) {
        if (context.isOlder(*local, limits.repoInactiveDays)) {
            signals.push_back(buildSignal(UnusedSignalKind::gitLocalActivity, UnusedVerdict::unused, *local,
                                     "Repo inactive " + UnusedFormat::age(*local, now), ".git",
                                     secondsSince(*local, context) > oneYearSeconds));
        } else {
            signals.push_back(buildSignal(UnusedSignalKind::gitLocalActivity, UnusedVerdict::active, *local,
                                     "Git activity " + UnusedFormat::ago(*local, now), ".git", false));
        }
    }
    // The output has its own limit, buildOutputIdleDays, and its signal is not strong however old
    // the folder is.
    if (output) {
        if (context.isOlder(*output, limits.buildOutputIdleDays)) {
            signals.push_back(buildSignal(UnusedSignalKind::buildOutputModified, UnusedVerdict::unused, *output,
                                     "Output untouched since " + UnusedFormat::monthYear(*output),
                                     "File system", false));
        } else {
            signals.push_back(buildSignal(UnusedSignalKind::buildOutputModified, UnusedVerdict::active, *output,
                                     "Rebuilt " + UnusedFormat::ago(*output, now), "File system", false));
        }
    }
    return signals;
}

}  // namespace

// The list is built once, on the first call, and later calls share it. collect() takes the first
// path that exists, so the order decides when several are installed.
const std::vector<std::string>& ProjectBuildCollector::gitPaths() {
    static const std::vector<std::string> paths = {"/usr/bin/git", "/opt/homebrew/bin/git",
                                                   "/usr/local/bin/git"};
    return paths;
}

// Returns what it has gathered so far when a stop is requested; a folder that fails a check is
// skipped without a note.
UnusedCollection ProjectBuildCollector::collect(const UnusedContext& context) const {
    const auto& env = context.env;
    const auto& fs = *env.fileSystem;
    const auto names = buildNames();
    std::vector<UnusedIndexEntry> folders;
    try {
        folders = context.index->unusedFolders(context.scanId, names, context.home(),
                                               context.thresholds().buildFolderMinBytes,
                                               context.thresholds().buildFolderCandidateLimit);
    } catch (...) {
        // An unreadable index ends the run with a failed note and no candidates. describeError()
        // has to be called inside this handler, where std::current_exception() still refers to the
        // caught error.
        return {{},
                {UnusedSourceNote{name(), UnusedSourceNote::Status::failed,
                                  "Could not read build folders from the index: " +
                                      describeError(std::current_exception())}},
                std::nullopt};
    }
    // Leaving before git is looked for means that a missing git is not reported when there is
    // nothing to check.
    if (folders.empty()) return {};

    UnusedCollection collection;
    std::optional<std::string> git;
    for (const auto& path : gitPaths()) {
        if (fs.fileExists(path)) {
            git = path;
            break;
        }
    }
    // The loop below still runs without git, but its `!git` test skips each folder, so this note
    // is all that comes back.
    if (!git) {
        collection.notes.push_back(UnusedSourceNote{"git", UnusedSourceNote::Status::unavailable,
                                                    "git is not installed, so build folders cannot be "
                                                    "checked against .gitignore and none is suggested."});
    }

    RepoCache repos;
    std::map<std::string, RepoActivity> activities;
    for (const auto& folder : folders) {
        if (context.stopRequested()) break;
        const std::string folderName = lastPathComponent(folder.path);
        const std::string parent = parentOf(folder.path);
        const auto markers = BuildFolderNames::markers().find(folderName);
        // A name without listed markers passes unchecked; for the others one marker is enough. For
        // "/h/app/target" the marker is looked for directly in "/h/app".
        if (markers != BuildFolderNames::markers().end() && !markers->second.empty()) {
            bool found = false;
            for (const auto& marker : markers->second) {
                if (fs.fileExists(parent + "/" + marker)) {
                    found = true;
                    break;
                }
            }
            if (!found) continue;
        }
        // The search starts at the parent, so a ".git" inside the build folder itself is not taken
        // for its repository.
        const auto repo = findRepo(parent, context.home(), fs, repos);
        if (!repo) continue;
        // Testing git first also guards the dereference on the next line. A linked worktree's
        // ".git" file points into ".git/worktrees/", whereas a submodule's points into
        // ".git/modules/" and passes.
        if (!git || resolveGitDir(*repo, fs).find("/worktrees/") != std::string::npos) continue;
        // check-ignore exits with 0 when the path is ignored, 1 when it is not and 128 on an
        // error. Only 0 lets the folder through, so a run without a result also excludes it.
        const auto ignored = env.process->run(*git, {"-C", *repo, "check-ignore", "-q", "--", folder.path},
                                              gitTimeout, context.stop);
        if (!ignored || ignored->status != 0) continue;
        // Activity is read only once a folder has passed all checks, and a second folder of the
        // same repository reuses it without another git log.
        auto known = activities.find(*repo);
        if (known == activities.end())
            known = activities.emplace(*repo, readActivity(*repo, git, context)).first;

        // The file system's date comes first; the date stored in the index is only the fallback.
        std::optional<UnusedDate> output = fs.newestModification(folder.path);
        if (!output) output = folder.modifiedAt;
        UnusedCandidate candidate;
        candidate.path = folder.path;
        candidate.title = title(folder.path, *repo);
        candidate.allocSize = folder.allocSize;
        candidate.kind = UnusedKind::inactiveProjectBuild;
        candidate.signals = signalsFor(known->second, output, context);
        candidate.action = UnusedAction::trash(folder.path);
        candidate.safety = ReclaimSafety::confirm;
        collection.candidates.push_back(std::move(candidate));
    }
    return collection;
}

// The three sources fail independently: whichever can't be read leaves its field empty, and the
// others are still filled in.
ProjectBuildCollector::RepoActivity ProjectBuildCollector::readActivity(const std::string& repo,
                                                                        const std::optional<std::string>& git,
                                                                        const UnusedContext& context) {
    RepoActivity activity;
    activity.root = repo;
    if (git) {
        // %ct prints the committer time in Unix seconds, and --no-show-signature keeps signature
        // output from mixing with it when the user's git configuration turns that on. A repository
        // without commits makes git log fail, which leaves lastCommit empty.
        const auto log = context.env.process->run(
            *git, {"-C", repo, "log", "--no-show-signature", "-1", "--format=%ct"}, gitTimeout, context.stop);
        if (log && log->status == 0) {
            const std::string text = trimmedText(log->stdoutText());
            long long seconds = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // The number must fill the whole trimmed output: "1700000000" is accepted, while
            // "1700000000 x" stops early and is dropped.
            if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
                activity.lastCommit = UnusedDate(std::chrono::seconds(seconds));
            }
        }
    }
    const auto& fs = *context.env.fileSystem;
    const std::string gitDir = resolveGitDir(repo, fs);
    // Staging rewrites index, switching branches HEAD, fetching FETCH_HEAD, and moving HEAD
    // appends to logs/HEAD. Files that are missing are passed over, and the newest date of the
    // rest wins.
    for (const char* item : {"index", "HEAD", "FETCH_HEAD", "logs/HEAD"}) {
        const auto date = fs.modificationDate(gitDir + "/" + item);
        if (date && (!activity.localActivity || *date > *activity.localActivity))
            activity.localActivity = date;
    }
    try {
        activity.workingTreeModified =
            context.index->unusedNewestFileModification(context.scanId, repo, buildNames());
    } catch (...) {
        // An unreadable index only leaves the working-tree signal out.
    }
    return activity;
}

std::optional<std::string> ProjectBuildCollector::findRepo(const std::string& from, const std::string& home,
                                                           const UnusedFileSystem& fs, RepoCache& cache) {
    // The trailing slash keeps "/home/me2/x" from matching the home "/home/me", and also excludes
    // home itself.
    const std::string prefix = home + "/";
    if (!from.starts_with(prefix)) return std::nullopt;
    std::vector<std::string> visited;
    std::optional<std::string> answer;
    std::string folder = from;
    while (true) {
        // A cached "none" ends the walk just like a cached repository, because the folders above
        // were already tested.
        if (const auto known = cache.find(folder); known != cache.end()) {
            answer = known->second;
            break;
        }
        visited.push_back(folder);
        if (fs.fileExists(folder + "/.git")) {
            answer = folder;
            break;
        }
        folder = parentOf(folder);
        if (!folder.starts_with(prefix)) break;
    }
    // The answer holds for each folder passed on the way up. With ".git" in "/home/me/a" and a
    // start at "/home/me/a/b/c", the entries for c, b and a all become "/home/me/a".
    for (const auto& seen : visited) cache[seen] = answer;
    return answer;
}

// Falls back to the plain ".git" path when the pointer file can't be read or lacks the "gitdir:"
// prefix, so callers get a path in each case.
std::string ProjectBuildCollector::resolveGitDir(const std::string& repo, const UnusedFileSystem& fs) {
    const std::string dotgit = repo + "/.git";
    if (fs.isDirectory(dotgit)) return dotgit;
    std::string text;
    try {
        text = trimmedText(decodeUTF8Replacing(fs.readData(dotgit, GitFileLimits::pointerFile)));
    } catch (...) {
        return dotgit;
    }
    if (!text.starts_with("gitdir:")) return dotgit;
    // Skips the 7 characters of "gitdir:". With "gitdir: ../.git/modules/lib" the target is
    // relative and is joined to the repository as repo + "/../.git/modules/lib"; the ".." is not
    // resolved.
    const std::string target = trimmedText(std::string_view(text).substr(7), " \t");
    if (target.starts_with("/")) return target;
    return repo + "/" + target;
}

std::string ProjectBuildCollector::title(const std::string& folder, const std::string& repo) {
    const std::string name = lastPathComponent(folder);
    const std::string repoName = lastPathComponent(repo);
    const std::string parent = parentOf(folder);
    if (parent == repo) return name + " in " + repoName;
    const std::string repoPrefix = repo + "/";
    // For "/h/mono/packages/web/dist" in "/h/mono" this gives "packages/web". A parent outside the
    // repository would fall back to its last component.
    const std::string relative =
        parent.starts_with(repoPrefix) ? parent.substr(repoPrefix.size()) : lastPathComponent(parent);
    return name + " in " + repoName + "/" + relative;
}

}  // namespace velmora
