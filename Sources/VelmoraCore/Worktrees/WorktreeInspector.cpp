/*
 * Collects what git and the file system tell about a repository and its linked worktrees, and
 * turns those facts into signals. make() takes one clock reading and one open-files snapshot,
 * which the later steps share. loadRepo() lists the worktrees and settles the default branch, and
 * inspect() needs its result to judge whether a worktree's work is merged. blockers() and
 * evidence() run no git: they work from the finished WorktreeFacts, the clock reading and the
 * thresholds. Within inspect(), the scan of the git configuration has to precede the first git
 * call.
 */
#include "Worktrees/WorktreeInspector.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <set>

#include "Platform/GitFileLimits.hpp"
#include "Platform/TextDecoding.hpp"
#include "Worktrees/GitConfigGuard.hpp"
#include "Worktrees/GitDirResolver.hpp"

namespace velmora {

namespace {

const std::string headsPrefix = "refs/heads/";
const std::string originPrefix = "refs/remotes/origin/";

// A ref outside "refs/heads/" comes back unchanged, and an absent one stays absent.
std::optional<std::string> withoutHeads(const std::optional<std::string>& ref) {
    if (!ref) return std::nullopt;
    if (ref->rfind(headsPrefix, 0) == 0) return ref->substr(headsPrefix.size());
    return ref;
}

// Empty lines are dropped, so "a\n\nb\n" gives "a" and "b"; absent text gives no lines, just like
// empty output.
std::vector<std::string> lines(const std::optional<std::string>& text) {
    std::vector<std::string> found;
    if (!text) return found;
    size_t start = 0;
    while (start <= text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        if (end > start) found.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// Whole days between the date and now, truncated toward zero.
int64_t daysBetween(UnusedDate date, UnusedDate now) {
    const double seconds = std::chrono::duration<double>(now - date).count();
    // 36 hours are 129,600 seconds, or 1.5 days, and give 1. A date 12 hours ahead of now gives
    // -0.5 and so 0.
    return static_cast<int64_t>(seconds / 86'400.0);
}

// Keeps the fraction, so that comparisons with a threshold are not rounded to whole days; a date
// after now gives a negative number.
double secondsBetween(UnusedDate date, UnusedDate now) {
    return std::chrono::duration<double>(now - date).count();
}

// Compares whole components: "a/../b" matches, while "a/..b" does not.
bool hasDotDotComponent(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

std::string joinedParts(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

// Leaves the date absent and isStrong false; callers that need either set it on the returned
// signal.
UnusedSignal signal(UnusedSignalKind kind, UnusedVerdict verdict, std::string detail, std::string source,
                    std::optional<std::vector<std::string>> items = std::nullopt) {
    return UnusedSignal{kind, verdict, std::nullopt, std::move(detail), std::move(source), false,
                        std::move(items)};
}

}  // namespace

std::string WorktreeRepo::name() const {
    auto slash = root.rfind('/');
    return slash == std::string::npos ? root : root.substr(slash + 1);
}

std::optional<std::string> WorktreeFacts::branch() const {
    // The branch from git status wins because it was read during the inspection, after the
    // worktree list that the entry comes from. The entry covers a status that is absent or names
    // no branch.
    if (status && status->branch) return status->branch;
    return withoutHeads(entry.branchRef);
}

std::optional<WorktreeInspector> WorktreeInspector::make(const UnusedEnvironment& env,
                                                         bool allowsObjectWrites, std::stop_token stop) {
    auto located = GitClient::locate(*env.fileSystem);
    if (!located) return std::nullopt;
    WorktreeInspector inspector{
        GitClient{env.process, *located, env.thresholds.gitTimeoutSeconds, std::move(stop)},
        env.fileSystem,
        env.clock->now(),
        env.thresholds,
        env.homeDirectory,
        env.openFiles,
        {},
        allowsObjectWrites};
    // Without an open-files service the snapshot stays empty, and inspect() then finds no
    // processes.
    if (env.openFiles) inspector.openUses = env.openFiles->snapshot();
    return inspector;
}

std::optional<WorktreeRepo> WorktreeInspector::loadRepo(const std::string& root) const {
    auto list = git.run({"-C", root, "worktree", "list", "--porcelain", "-z"});
    if (!list || list->status != 0) return std::nullopt;
    auto entries = GitPorcelain::worktrees(list->stdout);
    if (entries.empty()) return std::nullopt;
    // Git lists the main worktree first, so removing the front entry leaves the linked ones.
    const GitWorktreeEntry main = entries.front();
    entries.erase(entries.begin());

    std::string commonDir = main.path;
    // In a bare repository the root is itself the common folder. Otherwise git may answer with a
    // path relative to the worktree, such as ".git", which is joined to it; the same folder is
    // assumed when git gives no answer.
    if (!main.isBare) {
        auto named = git.text({"-C", main.path, "rev-parse", "--git-common-dir"});
        if (!named || named->empty())
            commonDir = main.path + "/.git";
        else if ((*named)[0] == '/')
            commonDir = *named;
        else
            commonDir = main.path + "/" + *named;
    }

    std::optional<std::string> originHead;
    if (auto head = git.text({"-C", main.path, "symbolic-ref", "-q", "refs/remotes/origin/HEAD"});
        head && head->rfind(originPrefix, 0) == 0) {
        // "refs/remotes/origin/release/2" becomes "release/2": only the prefix is cut, so slashes
        // in the branch name survive.
        originHead = head->substr(originPrefix.size());
    }
    std::vector<std::string> candidates;
    if (originHead) candidates.push_back(*originHead);
    for (const char* name : {"main", "master", "trunk"}) candidates.emplace_back(name);
    // One call asks for the local and the origin ref of every candidate, which saves a git process
    // for each.
    std::vector<std::string> args = {"-C", main.path, "for-each-ref", "--format=%(refname)"};
    for (const auto& candidate : candidates) {
        args.push_back(headsPrefix + candidate);
        args.push_back(originPrefix + candidate);
    }
    const auto existingLines = lines(git.text(args));
    const std::set<std::string> existing(existingLines.begin(), existingLines.end());
    // for-each-ref also matches refs below a pattern, such as "refs/heads/main/x" for
    // "refs/heads/main", so only an exact name counts as existing.
    const auto exists = [&](const std::string& ref) { return existing.count(ref) > 0; };

    const auto mainBranch = withoutHeads(main.branchRef);
    std::optional<std::string> defaultBranch = originHead;
    // The branch origin/HEAD names comes first, then the first usual name found locally or on
    // origin. With a local "master" and an "origin/trunk", "master" is chosen.
    if (!defaultBranch) {
        for (const char* name : {"main", "master", "trunk"}) {
            if (exists(headsPrefix + name) || exists(originPrefix + name)) {
                defaultBranch = name;
                break;
            }
        }
    }
    // The main worktree's branch is the last resort. A bare repository gets no such guess, and its
    // default branch can stay absent.
    if (!defaultBranch && !main.isBare) defaultBranch = mainBranch;

    std::vector<std::string> defaultRefs;
    if (defaultBranch) {
        for (const auto& ref : {headsPrefix + *defaultBranch, originPrefix + *defaultBranch}) {
            if (exists(ref)) defaultRefs.push_back(ref);
        }
        // A branch taken from the main worktree, say "develop", was not among the candidates, so
        // exists() cannot know it. Its local ref is added because the main worktree has it checked
        // out; without this, the merge checks would have nothing to compare with.
        if (defaultRefs.empty() && mainBranch == defaultBranch) defaultRefs.push_back(headsPrefix + *defaultBranch);
    }

    // FETCH_HEAD is rewritten by a fetch, so its date tells how fresh the remote refs are;
    // packed-refs is the substitute. With neither date, inspect() reports the age of the refs as
    // unknown.
    auto fetchedAt = fs->modificationDate(commonDir + "/FETCH_HEAD");
    if (!fetchedAt) fetchedAt = fs->modificationDate(commonDir + "/packed-refs");

    return WorktreeRepo{main.path,        commonDir,     main.isBare,           mainBranch,
                        std::move(entries), defaultBranch, std::move(defaultRefs), fetchedAt};
}

// Rebuilds the branch as one commit, with head's tree on top of the merge base, and asks git
// cherry whether the ref already holds the same patch. Three commits squashed into one on the
// default branch are found this way, although none of the three is its ancestor. commit-tree
// writes an object into the repository, so the caller checks allowsObjectWrites first.
bool WorktreeInspector::squashMerged(const std::string& head, const WorktreeRepo& repo) const {
    for (const auto& ref : repo.defaultRefs) {
        auto base = git.text({"-C", repo.root, "merge-base", head, ref});
        // When the base is head itself, the ref already contains head, and there is no change left
        // to compare.
        if (!base || base->empty() || *base == head) continue;
        // The identity given here lets commit-tree work where no user is configured. No ref is
        // made for the new commit.
        auto commit = git.text({"-C", repo.root, "-c", "user.name=Velmora", "-c",
                                "user.email=velmora@localhost", "commit-tree", head + "^{tree}", "-p", *base,
                                "-m", "_"});
        if (!commit || commit->empty()) continue;
        auto cherry = git.text({"-C", repo.root, "cherry", ref, *commit});
        // The rebuilt commit is the only one above the base, so cherry prints one line: "-" when
        // the ref has an equivalent patch, "+" when it does not.
        if (cherry && cherry->rfind("-", 0) == 0) return true;
    }
    return false;
}

void WorktreeInspector::readSubmodules(const std::string& path, WorktreeFacts& facts) const {
    const std::string gitmodules = path + "/.gitmodules";
    if (!fs->fileExists(gitmodules)) {
        // No .gitmodules counts as checked with nothing found. A failed ls-files below leaves the
        // flag false instead, and blockers() then reports that the submodules could not be read.
        facts.submodulesChecked = true;
        return;
    }
    auto staged = git.run({"-C", path, "ls-files", "--stage", "-z"});
    if (!staged || staged->status != 0) {
        facts.submodulesChecked = false;
        return;
    }
    std::vector<std::string> candidates;
    try {
        candidates = submodulePaths(decodeUTF8Replacing(fs->readData(gitmodules, GitFileLimits::configFile)));
    } catch (const std::exception&) {
        // An unreadable file names no submodule; the index still does.
    }
    // Paths declared in .gitmodules and gitlinks in the index are merged, as either source can
    // name a submodule the other lacks; the set below removes the overlap.
    for (auto& link : GitPorcelain::gitlinks(staged->stdout)) candidates.push_back(std::move(link));

    std::set<std::string> seen;
    for (const auto& candidate : candidates) {
        // The names come from repository content. An absolute path or one with a ".." component
        // could lead outside the worktree, so it is passed over.
        if (candidate.empty() || candidate[0] == '/' || hasDotDotComponent(candidate)) continue;
        if (!seen.insert(candidate).second) continue;
        const std::string folder = path + "/" + candidate;
        if (!fs->isDirectory(folder)) continue;
        // A ".git" entry is enough to call the submodule populated; failing that, any content is.
        // A submodule that was never checked out is normally an empty folder and is not reported.
        bool populated = fs->fileExists(folder + "/.git");
        if (!populated) {
            try {
                populated = !fs->contentsOfDirectory(folder).empty();
            } catch (const std::exception&) {
                populated = false;
            }
        }
        if (populated) facts.populatedSubmodules.push_back(candidate);
    }
    facts.submodulesChecked = true;
}

// Returns the latest of the dates that could be read, in whatever order they are considered, and
// nothing when there are none.
std::optional<UnusedDate> WorktreeInspector::lastActivity(const std::string& path,
                                                          const std::optional<std::string>& gitDir,
                                                          const std::optional<UnusedDate>& newestEdit) const {
    std::optional<UnusedDate> latest;
    const auto consider = [&](const std::optional<UnusedDate>& date) {
        if (date && (!latest || *date > *latest)) latest = date;
    };
    // "-g -1" takes the newest entry of the HEAD reflog, and "%ct" prints its commit's committer
    // time in seconds. --no-show-signature overrides a log.showSignature setting, whose extra
    // output would spoil the number.
    if (auto text = git.text({"-C", path, "log", "--no-show-signature", "-g", "-1", "--format=%ct", "HEAD"})) {
        int64_t seconds = 0;
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
        // The whole text must be a number: "1700000000" is accepted, while "17x" stops at the "x"
        // and is ignored.
        if (error == std::errc() && end == text->data() + text->size() && !text->empty()) {
            consider(UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(seconds))));
        }
    }
    if (gitDir) {
        consider(fs->modificationDate(*gitDir + "/COMMIT_EDITMSG"));
        consider(fs->modificationDate(*gitDir + "/ORIG_HEAD"));
    }
    consider(newestEdit);
    return latest;
}

WorktreeFacts WorktreeInspector::inspect(const GitWorktreeEntry& entry, const WorktreeRepo& repo,
                                         const std::optional<UnusedDate>& newestEdit) const {
    const std::string& path = entry.path;
    WorktreeFacts facts;
    facts.entry = entry;
    facts.repoRoot = repo.root;
    facts.defaultBranch = repo.defaultBranch;
    facts.isTemporary = isTemporary(path);

    const auto ownGitDir = gitDir(path, *fs);
    // This is worked out from files, without git, before the configuration scan, so the agent and
    // provenance are known even when the scan ends the inspection.
    const auto origin = agent(path, withoutHeads(entry.branchRef), ownGitDir, home, *fs);
    facts.agent = origin.agent;
    facts.provenance = origin.provenance;

    // Git reads the configuration of every one of these folders, so all of
    // them are read first without git; one command-running key stops here.
    const auto resolved = GitDirResolver::resolve(path, *fs);
    std::vector<std::string> scanned;
    if (ownGitDir) scanned.push_back(*ownGitDir);
    scanned.push_back(repo.commonDir);
    if (resolved) {
        for (const auto& dir : resolved->configDirs()) scanned.push_back(dir);
    }
    facts.unsafeConfig = GitConfigGuard::unsafeKeys(scanned, *fs);
    if (!resolved) {
        // A git folder that cannot be resolved cannot be scanned either, so it is treated like a
        // finding and stops git from running here.
        facts.unsafeConfig.emplace_back("unreadable git dir");
    } else if (fs->resolvedPath(repo.commonDir) != resolved->commonDir) {
        // Git would take its configuration from the common folder the worktree points to, so that
        // must be the repository's own. The repository's path is resolved first, so that a
        // symbolic link in it does not look like a difference.
        facts.unsafeConfig.emplace_back("common dir is not the repo's");
    }
    // Returning here leaves status absent and submodulesChecked false, so blockers() raises
    // "Unverified" with the findings listed and "Submodules" as well.
    if (!facts.unsafeConfig.empty()) return facts;

    // --untracked-files=all lists each untracked file and overrides a setting that would hide
    // them, which matters because such files exist nowhere in git.
    if (auto output = git.run({"-C", path, "status", "--porcelain=v2", "--branch", "--untracked-files=all", "-z"});
        output && output->status == 0) {
        facts.status = GitPorcelain::status(output->stdout);
    }

    if (facts.status && facts.status->ahead && *facts.status->ahead > 0) {
        // At most five subjects are kept: with 7 commits ahead, blockers() still says "7 unpushed"
        // but lists five. If the log gives nothing, the count stands in, so the signal has an item
        // to show.
        facts.unpushedSubjects =
            lines(git.text({"-C", path, "log", "--no-show-signature", "--format=%h %s", "-n", "5", "@{upstream}..HEAD"}));
        if (facts.unpushedSubjects.empty())
            facts.unpushedSubjects.push_back(*facts.status->ahead == 1
                                                 ? std::string("1 commit")
                                                 : fmt::format("{} commits", *facts.status->ahead));
    }

    std::optional<std::string> head = entry.head;
    // The head from git status is newer than the one in the worktree list, so a commit made in
    // between is taken into account.
    if (facts.status && facts.status->head) head = facts.status->head;
    if (head) {
        // One matching ref is enough: work merged into the local default branch counts even when
        // origin's copy lacks it, and the other way round.
        for (const auto& ref : repo.defaultRefs) {
            if (git.succeeds({"-C", repo.root, "merge-base", "--is-ancestor", *head, ref})) {
                facts.merge = WorktreeMerge::ancestor;
                break;
            }
        }
        // The squash test runs only after the cheaper ancestor test has failed, and only for a
        // branch, not for a detached HEAD.
        if (!facts.merge && !entry.isDetached && allowsObjectWrites && squashMerged(*head, repo))
            facts.merge = WorktreeMerge::squash;
    }
    // A missing upstream ref is believed only if the remote refs were fetched recently. With a
    // limit of 14 days, a fetch 3 days ago gives remoteGone, while one 20 days ago sets
    // staleRefsDays to 20 and leaves merge empty.
    if (!facts.merge && !entry.isDetached && facts.status && facts.status->upstreamGone()) {
        if (!repo.remoteRefsFetchedAt) {
            facts.staleRefsDays = -1;
        } else if (secondsBetween(*repo.remoteRefsFetchedAt, now) <
                   UnusedThresholds::seconds(thresholds.remoteRefMaxAgeDays)) {
            facts.merge = WorktreeMerge::remoteGone;
        } else {
            facts.staleRefsDays = daysBetween(*repo.remoteRefsFetchedAt, now);
        }
    }

    readSubmodules(path, facts);

    facts.processes = uses(openUses, path);
    // A process may have been recorded under the real path instead of the listed one, as with
    // "/tmp" and "/private/tmp" on macOS. Both are looked up, and a pid already found is not added
    // again.
    if (const auto real = realPath(path); real != path) {
        for (auto& use : uses(openUses, real)) {
            const bool known = std::any_of(facts.processes.begin(), facts.processes.end(),
                                           [&](const OpenPathUse& found) { return found.pid == use.pid; });
            if (!known) facts.processes.push_back(std::move(use));
        }
    }

    // The flag stays false when the lock names no pid or there is no open-files service, so such a
    // lock is shown as "Locked", not "Stale lock".
    if (auto pid = entry.lockPid(); pid && openFiles) facts.lockPidDead = !openFiles->isProcessAlive(*pid);
    facts.lastActivity = lastActivity(path, ownGitDir, newestEdit);
    return facts;
}

std::string WorktreeInspector::shortAgo(UnusedDate date, UnusedDate now) {
    const int64_t days = daysBetween(date, now);
    return days <= 0 ? std::string("today") : fmt::format("{}d ago", days);
}

std::vector<UnusedSignal> WorktreeInspector::blockers(const WorktreeFacts& facts) const {
    using Kind = UnusedSignalKind;
    const auto blocker = UnusedVerdict::blocker;
    std::vector<UnusedSignal> found;
    const auto& status = facts.status;

    if (status && !status->changes.empty()) {
        const size_t count = status->changes.size();
        std::vector<std::string> items;
        // The list is cut at five: 8 changes give the first five and "+3 more", while the detail
        // still says "8 changes".
        for (size_t i = 0; i < std::min<size_t>(count, 5); ++i) items.push_back(status->changes[i]);
        if (count > 5) items.push_back(fmt::format("+{} more", count - 5));
        found.push_back(signal(Kind::worktreeChanges, blocker,
                               count == 1 ? std::string("1 change") : fmt::format("{} changes", count),
                               "git status", std::move(items)));
    }
    if (status && status->ahead && *status->ahead >= 1) {
        found.push_back(signal(Kind::worktreeUnpushed, blocker, fmt::format("{} unpushed", *status->ahead),
                               "git log @{upstream}..HEAD", facts.unpushedSubjects));
    }
    // Having no upstream does not block once the work is known to be merged. A detached HEAD has
    // no branch to push and gets its own signal further down.
    if (status && !status->upstream && !facts.merge && !facts.entry.isDetached) {
        const auto branch = facts.branch();
        found.push_back(signal(Kind::worktreeNeverPushed, blocker, "Never pushed", "git status",
                               std::vector<std::string>{branch ? *branch + " has no upstream" : "No upstream"}));
    }
    // Covers both a failed git status and an inspection stopped by the configuration scan;
    // unsafeConfig tells the two apart. An absent status must block, because the checks above stay
    // silent without one.
    if (!status) {
        const std::string item = facts.unsafeConfig.empty()
                                     ? std::string("git status failed or timed out")
                                     : "Repo config runs commands, not checked: " + joinedParts(facts.unsafeConfig, ", ");
        found.push_back(signal(Kind::worktreeUnverified, blocker, "Unverified", "git status",
                               std::vector<std::string>{item}));
    }
    // An empty reason is still a lock, just one without an explanation; only an absent reason
    // means unlocked. A stale lock blocks too, under a different label.
    if (facts.entry.lockReason) {
        std::optional<std::vector<std::string>> items;
        if (!facts.entry.lockReason->empty()) items = std::vector<std::string>{*facts.entry.lockReason};
        found.push_back(signal(Kind::worktreeLocked, blocker, facts.lockPidDead ? "Stale lock" : "Locked",
                               "git worktree list", std::move(items)));
    }
    // Submodules that could not be read block just like populated ones, since their content is
    // unknown.
    if (!facts.populatedSubmodules.empty() || !facts.submodulesChecked) {
        found.push_back(signal(Kind::worktreeSubmodules, blocker, "Submodules", ".gitmodules",
                               facts.populatedSubmodules.empty()
                                   ? std::vector<std::string>{"Could not read submodules"}
                                   : facts.populatedSubmodules));
    }
    if (!facts.processes.empty()) {
        std::vector<std::string> items;
        for (const auto& use : facts.processes) items.push_back(fmt::format("{} ({})", use.processName, use.pid));
        found.push_back(signal(Kind::worktreeOpenProcess, blocker, "In use", "Open files", std::move(items)));
    }
    // evidence() tests the same limit with ">=", so a known activity date gives either this signal
    // or the idle one, never both. A date in the future counts as recent and reads "Active today".
    if (facts.lastActivity &&
        secondsBetween(*facts.lastActivity, now) < UnusedThresholds::seconds(thresholds.worktreeIdleDays)) {
        auto recent = signal(Kind::worktreeRecentWork, blocker, "Active " + shortAgo(*facts.lastActivity, now),
                             worktreeReflogLabel);
        recent.date = facts.lastActivity;
        found.push_back(std::move(recent));
    }
    // Commits made on a detached HEAD may be held by no branch, so only proof that HEAD is an
    // ancestor of a default ref lifts this. The item reads like "1a2b3c4 is not on main".
    if (facts.entry.isDetached && facts.merge != WorktreeMerge::ancestor) {
        const std::string head = facts.entry.head ? facts.entry.head->substr(0, 7) : std::string("HEAD");
        found.push_back(signal(Kind::worktreeDetached, blocker, "Detached", "git merge-base",
                               std::vector<std::string>{head + " is not on " +
                                                        facts.defaultBranch.value_or("the default branch")}));
    }
    return found;
}

std::vector<UnusedSignal> WorktreeInspector::evidence(const WorktreeFacts& facts) const {
    using Kind = UnusedSignalKind;
    const auto unused = UnusedVerdict::unused;
    std::vector<UnusedSignal> found;
    const std::string into = facts.defaultBranch ? " into " + *facts.defaultBranch : std::string();

    // merge holds a single value, so at most one of these three signals appears. Only the ancestor
    // case is strong: it is proved by history, while the other two are inferred from a matching
    // patch or a missing remote ref.
    if (facts.merge == WorktreeMerge::ancestor) {
        auto merged = signal(Kind::worktreeMergedAncestor, unused, "Merged", "git merge-base --is-ancestor",
                             std::vector<std::string>{"Merged" + into});
        merged.isStrong = true;
        found.push_back(std::move(merged));
    } else if (facts.merge == WorktreeMerge::squash) {
        found.push_back(signal(Kind::worktreeSquashMerged, unused, "Squash merged", "git cherry",
                               std::vector<std::string>{"Squash merged" + into}));
    } else if (facts.merge == WorktreeMerge::remoteGone) {
        const std::string upstream =
            facts.status && facts.status->upstream ? *facts.status->upstream : std::string("Upstream");
        found.push_back(signal(Kind::worktreeRemoteGone, unused, "Remote gone", "git status",
                               std::vector<std::string>{upstream + " was deleted on the remote"}));
    }
    if (facts.isTemporary) found.push_back(signal(Kind::worktreeTempLocation, unused, worktreeTempLabel, "Location"));
    if (facts.lastActivity &&
        secondsBetween(*facts.lastActivity, now) >= UnusedThresholds::seconds(thresholds.worktreeIdleDays)) {
        const int64_t days = daysBetween(*facts.lastActivity, now);
        auto idle = signal(Kind::worktreeIdle, unused, fmt::format("Idle {}d", days), worktreeReflogLabel);
        idle.date = facts.lastActivity;
        // Uses whole days: with a limit of 30, an age of 29.9 days is truncated to 29 and is not
        // yet strong.
        idle.isStrong = days >= thresholds.worktreeStaleDays;
        found.push_back(std::move(idle));
    }
    if (!facts.provenance.empty())
        found.push_back(signal(Kind::worktreeAgentMade, unused, "Agent made", "Location", facts.provenance));
    // Given as context and not as a sign of disuse, since old refs do not prove that the branch
    // was deleted. A value of -1 means the age is unknown and reads "Refs unknown".
    if (facts.staleRefsDays) {
        const int64_t days = *facts.staleRefsDays;
        found.push_back(signal(Kind::worktreeStaleRefs, UnusedVerdict::context,
                               days < 0 ? std::string("Refs unknown") : fmt::format("Refs {}d old", days),
                               "FETCH_HEAD",
                               std::vector<std::string>{"Remote branch gone, but refs were not fetched recently"}));
    }
    return found;
}

}  // namespace velmora
