/*
 * Finds git worktrees below home and in a scratch root and turns them into candidates: whole stale
 * worktrees, their large ignored build folders, orphaned folders and stale registrations.
 * Discovery gives repositories and orphans, an inspector loads each repository's worktree list,
 * and the linked worktrees are then evaluated in parallel, each writing to its own slot. Orphans
 * follow one after another. Each evaluation returns an outcome, from which the candidates and the
 * census counts are collected at the end. Sizes come from the index where it knows the folder, and
 * from a limited walk otherwise.
 */
#include "Unused/Collectors/WorktreeCollector.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "Model/StandardPath.hpp"
#include "Unused/ConcurrentPerform.hpp"
#include "Unused/UnusedRule.hpp"
#include "Worktrees/WorktreeBuildFolders.hpp"
#include "Worktrees/WorktreeDiscovery.hpp"
#include "Worktrees/WorktreeInspector.hpp"
#include "Worktrees/WorktreeLocation.hpp"

namespace velmora {

namespace {

// What is known about the disk use of one worktree. The maps go from full path to bytes, and the
// newest edit is empty when no date could be found.
struct Sizes {
    std::int64_t total = 0;
    std::map<std::string, std::int64_t> buildFolders;
    std::map<std::string, std::int64_t> incremental;
    std::optional<UnusedDate> newestEdit;

    std::int64_t buildBytes() const {
        std::int64_t sum = 0;
        for (const auto& [path, bytes] : buildFolders) sum += bytes;
        return sum;
    }
};

// The result for one worktree or orphan. With both flags false the folder itself was refused or
// could not be evaluated, though build folders may still be among the candidates.
struct Outcome {
    std::vector<UnusedCandidate> candidates;
    bool listed = false;
    bool hiddenSmall = false;
};

// One slot per evaluated worktree, filled from the parallel loop.
struct Box {
    // Guards the storage while the parallel loop stores results and while they are read back.
    std::mutex lock;
    std::vector<Outcome> storage;
};

const std::string headsPrefix = "refs/heads/";


// The path below the worktree, or its last component when it lies elsewhere.
std::string relativeTitle(const std::string& path, const std::string& worktree) {
    const std::string prefix = worktree + "/";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // For the worktree "/w/a", the path "/w/a/sub/target" becomes "sub/target".
    if (path.rfind(prefix, 0) == 0) return path.substr(prefix.size());
    return StandardPath::lastComponent(path);
}

UnusedSignal worktreeSignal(UnusedSignalKind kind, UnusedVerdict verdict, std::string detail, std::string source,
                    bool strong = false, std::optional<std::vector<std::string>> items = std::nullopt) {
    // The date is left empty; callers that have one set it on the returned signal.
    return UnusedSignal{kind, verdict, std::nullopt, std::move(detail), std::move(source), strong,
                        std::move(items)};
}

std::vector<std::string> useTexts(const std::vector<OpenPathUse>& found) {
    std::vector<std::string> texts;
    for (const auto& use : found) texts.push_back(fmt::format("{} ({})", use.processName, use.pid));
    return texts;
}

// The ignored and rebuildable signals are added without a check, so this may be called only for a
// folder that git has confirmed as ignored. An open file puts a blocker in front of them.
std::vector<UnusedSignal> buildSignals(const std::vector<OpenPathUse>& found) {
    std::vector<UnusedSignal> signals;
    if (!found.empty()) {
        signals.push_back(
            worktreeSignal(UnusedSignalKind::worktreeOpenProcess, UnusedVerdict::blocker, "In use", "Open files", false,
                   useTexts(found)));
    }
    signals.push_back(worktreeSignal(UnusedSignalKind::buildOutputIgnored, UnusedVerdict::unused, "Ignored",
                             "git check-ignore"));
    signals.push_back(worktreeSignal(UnusedSignalKind::worktreeLinked, UnusedVerdict::unused, "Rebuildable",
                             "git worktree list"));
    return signals;
}

std::int64_t wholeDays(UnusedDate date, UnusedDate now) {
    // The cast cuts off the fraction, so 1.9 days count as 1, and a date a few hours ahead of now
    // counts as 0.
    return static_cast<std::int64_t>(std::chrono::duration<double>(now - date).count() / 86'400.0);
}

std::set<std::string> worktreeBuildNames() {
    const auto& names = WorktreeBuildFolders::names();
    return {names.begin(), names.end()};
}

// Asks the index first and walks the disk only when the index has no entry with a size. An empty
// result means the size is unknown, which callers report as 0 bytes.
std::optional<Sizes> measure(const std::string& folder, const UnusedContext& context) {
    const auto names = worktreeBuildNames();
    std::optional<UnusedIndexEntry> entry;
    try {
        entry = context.index->unusedEntry(context.scanId, folder);
    } catch (const std::exception&) {
        entry.reset();
    }
    if (entry && entry->allocSize > 0) {
        Sizes sizes;
        sizes.total = entry->allocSize;
        std::vector<UnusedIndexEntry> folders;
        try {
            // If this query fails the total is still used, only without build folders.
            folders = context.index->unusedFolders(context.scanId, folder, names);
        } catch (const std::exception&) {
            folders.clear();
        }
        for (const auto& found : folders) {
            sizes.buildFolders[found.path] = found.allocSize;
            // Incremental caches are looked for only in build folders named "target"; the others
            // go on to the next folder.
            if (StandardPath::lastComponent(found.path) != "target") continue;
            try {
                for (const auto& cache : context.index->unusedFolders(context.scanId, found.path, {"incremental"}))
                    sizes.incremental[cache.path] = cache.allocSize;
            } catch (const std::exception&) {
                // No incremental caches known for this folder.
            }
        }
        try {
            sizes.newestEdit = context.index->unusedNewestFileModification(context.scanId, folder, names);
        } catch (const std::exception&) {
            sizes.newestEdit.reset();
        }
        return sizes;
    }
    // The walk is bounded by the configured limit, and one that gives no result leaves the size
    // unknown.
    auto walk = context.env.fileSystem->walkWorktree(folder, names, context.thresholds().worktreeWalkLimit);
    if (!walk) return std::nullopt;
    return Sizes{walk->totalBytes, std::move(walk->buildFolders), std::move(walk->incrementalFolders),
                 walk->newestSourceModification};
}

// The registrations git calls prunable, as one `git worktree prune` item.
std::optional<UnusedCandidate> pruneCandidate(const WorktreeRepo& repo, const WorktreeInspector& inspector) {
    std::vector<std::string> prunable;
    bool anyMissing = false;
    for (const auto& entry : repo.linked) {
        // Only prunable registrations matter here; the parallel evaluation in collect leaves out
        // exactly these, so no entry is proposed twice.
        if (!entry.prunableReason) continue;
        // A worktree on a drive that is not plugged in looks prunable too.
        if (WorktreeLocation::isOnRemovableRoot(entry.path)) return std::nullopt;
        // The prune command works on the whole repository and takes no single path. That is why
        // one entry on a removable root, in the line above, gives up the candidate for all of
        // them.
        prunable.push_back(entry.path);
        if (!inspector.fs->fileExists(entry.path)) anyMissing = true;
    }
    if (prunable.empty()) return std::nullopt;
    const auto count = static_cast<std::int64_t>(prunable.size());
    std::vector<UnusedSignal> signals;
    signals.push_back(worktreeSignal(UnusedSignalKind::worktreePrunable, UnusedVerdict::unused, "Prunable",
                             "git worktree list", true, prunable));
    if (anyMissing) {
        signals.push_back(worktreeSignal(UnusedSignalKind::worktreeFolderMissing, UnusedVerdict::unused, "Folder gone",
                                 "File system", true));
    }
    WorktreeDetail detail;
    detail.role = WorktreeDetail::Role::pruneEntries;
    detail.repoPath = repo.root;
    detail.defaultBranch = repo.defaultBranch;
    detail.worktreePath = repo.root;
    detail.agent = WorktreeAgent::manual;
    detail.pruneCount = count;
    // The candidate's path is the repository root and its size is 0, since only registrations are
    // removed and no worktree folder.
    return UnusedCandidate{repo.root,
                           count == 1 ? std::string("1 missing worktree") : fmt::format("{} missing worktrees", count),
                           0,
                           UnusedKind::prunableWorktree,
                           std::move(signals),
                           UnusedAction::shell(inspector.git.git, {"-C", repo.root, "worktree", "prune"}),
                           ReclaimSafety::confirm,
                           std::move(detail)};
}

// Uses inside the folder, then (as they come) those inside its real path.
std::vector<OpenPathUse> usesOf(const std::string& folder, const WorktreeInspector& inspector) {
    auto found = uses(inspector.openUses, folder);
    // Open files may be reported under the resolved path, as with "/tmp", which is a link to
    // "/private/tmp" on macOS. The second lookup runs only when the two paths differ.
    if (const auto real = WorktreeInspector::realPath(folder); real != folder) {
        for (auto& use : uses(inspector.openUses, real)) found.push_back(std::move(use));
    }
    return found;
}

Outcome evaluate(const GitWorktreeEntry& entry, const WorktreeRepo& repo, const WorktreeInspector& inspector,
                 const UnusedContext& context) {
    const auto& limits = context.thresholds();
    // Measured before the inspection, because the inspector takes the newest edit as one of its
    // inputs.
    const auto sizes = measure(entry.path, context);
    const auto facts = inspector.inspect(entry, repo, sizes ? sizes->newestEdit : std::nullopt);
    const auto blockers = inspector.blockers(facts);
    const auto evidence = inspector.evidence(facts);
    const std::int64_t total = sizes ? sizes->total : 0;
    const std::int64_t buildBytes = sizes ? sizes->buildBytes() : 0;

    std::optional<std::string> branch;
    std::string title;
    // The branch from the live status wins over the one in the worktree listing, which serves when
    // no status could be read.
    if (facts.status && facts.status->branch) {
        branch = facts.status->branch;
    } else if (entry.branchRef) {
        // Only the leading "refs/heads/" is cut, so "refs/heads/feature/x" becomes "feature/x"; a
        // ref of another kind stays whole.
        branch = entry.branchRef->rfind(headsPrefix, 0) == 0 ? entry.branchRef->substr(headsPrefix.size())
                                                             : *entry.branchRef;
    }
    // Without a branch the title shows the first seven characters of the listed commit.
    title = branch ? *branch : "detached at " + (entry.head ? entry.head->substr(0, 7) : std::string());
    std::optional<std::string> head = entry.head;
    if (facts.status && facts.status->head) head = facts.status->head;

    WorktreeDetail detail;
    detail.role = WorktreeDetail::Role::worktree;
    detail.repoPath = repo.root;
    detail.defaultBranch = repo.defaultBranch;
    detail.worktreePath = entry.path;
    detail.branch = branch;
    detail.head = head;
    detail.agent = facts.agent;
    detail.totalBytes = total;
    detail.buildBytes = buildBytes;
    detail.lastActivity = facts.lastActivity;
    detail.lockPidDead = facts.lockPidDead;

    // Blockers come first in the signal list, ahead of the evidence for removal.
    std::vector<UnusedSignal> signals = blockers;
    signals.insert(signals.end(), evidence.begin(), evidence.end());
    // Built even when the worktree turns out not to be stale, because the rule judges a finished
    // candidate. The "--" keeps git from reading the path as an option.
    UnusedCandidate whole{entry.path,
                          title,
                          total,
                          UnusedKind::staleWorktree,
                          std::move(signals),
                          UnusedAction::shell(inspector.git.git,
                                              {"-C", repo.root, "worktree", "remove", "--", entry.path}),
                          ReclaimSafety::confirm,
                          detail};

    Outcome outcome;
    // Filled only when the rule refuses the worktree. The build folders proposed below carry these
    // texts, so they can show why the worktree itself stays.
    std::vector<std::string> reasons;
    if (!UnusedRule::evaluate(whole)) {
        // A missing merge result is told first, worded by whether the worktree is detached.
        if (!facts.merge) reasons.emplace_back(entry.isDetached ? "Detached" : "Not merged");
        for (const auto& blocker : blockers) {
            // The "Detached" blocker is left out, so that the text does not appear twice for an
            // unmerged detached worktree.
            if (blocker.detail != "Detached") reasons.push_back(blocker.detail);
        }
        if (reasons.empty()) reasons.emplace_back("Not stale");
    } else if (total < limits.worktreeMinBytes) {
        // The worktree passed the rule but is below the size limit, so it is counted and not
        // listed.
        outcome.hiddenSmall = true;
    } else {
        outcome.candidates.push_back(std::move(whole));
        outcome.listed = true;
    }

    // No git at all runs in a worktree whose configuration would start a
    // program, so its build output cannot be shown to be ignored.
    if (!sizes || !facts.unsafeConfig.empty()) return outcome;
    // Makes a candidate for one folder inside the worktree. It copies the worktree's detail and
    // changes only role and status, and it looks up open files for that folder alone, so a process
    // elsewhere in the worktree does not block it.
    const auto part = [&](const std::string& path, std::int64_t bytes, WorktreeDetail::Role role) {
        WorktreeDetail partDetail = detail;
        partDetail.role = role;
        partDetail.worktreeStatus = reasons;
        return UnusedCandidate{path,
                               relativeTitle(path, entry.path),
                               bytes,
                               UnusedKind::worktreeBuildOutput,
                               buildSignals(usesOf(path, inspector)),
                               UnusedAction::trash(path),
                               ReclaimSafety::confirm,
                               std::move(partDetail)};
    };
    for (const auto& [folder, bytes] : sizes->buildFolders) {
        // Small folders are dropped before git is started for them.
        if (bytes < limits.worktreeMinBytes) continue;
        if (context.stopRequested()) break;
        // With "-q" git answers through its exit status alone: 0 means ignored, 1 means not
        // ignored, and higher values mean an error. Anything but 0, or a run that gave no result,
        // leaves the folder out, since it might hold tracked or wanted files.
        const auto ignored = inspector.git.run({"-C", entry.path, "check-ignore", "-q", "--", folder});
        if (!ignored || ignored->status != 0) continue;
        outcome.candidates.push_back(part(folder, bytes, WorktreeDetail::Role::buildOutput));
        // The slash keeps a cache in "/w/target-b" from being taken as part of "/w/target".
        const std::string inside = folder + "/";
        for (const auto& [cache, cacheBytes] : sizes->incremental) {
            if (cache.rfind(inside, 0) != 0 || cacheBytes < limits.worktreeMinBytes) continue;
            // The cache gets a candidate besides the build folder around it, so the two overlap
            // and the smaller one can be removed alone. It needs no ignore check of its own
            // because the folder around it is ignored.
            outcome.candidates.push_back(part(cache, cacheBytes, WorktreeDetail::Role::incrementalCache));
        }
    }
    return outcome;
}

// Judges a folder whose link to its repository is broken. Git cannot answer questions about it, so
// the evidence comes from file dates, location and open files, and the action is the trash instead
// of a git command.
Outcome orphanCandidate(const std::string& folder, const std::optional<std::string>& root,
                        const std::string& reason, const WorktreeInspector& inspector,
                        const UnusedContext& context) {
    const auto& limits = context.thresholds();
    const auto& fs = *context.env.fileSystem;
    const auto sizes = measure(folder, context);
    const auto gitDir = WorktreeInspector::gitDir(folder, fs);
    const auto origin = WorktreeInspector::agent(folder, std::nullopt, gitDir, context.home(), fs);
    std::optional<UnusedDate> lastActivity = sizes ? sizes->newestEdit : std::nullopt;
    // The folder's own modification date stands in when no newest edit is known. If that is
    // missing too, neither the recent nor the idle signal is added.
    if (!lastActivity) lastActivity = fs.modificationDate(folder);

    std::vector<UnusedSignal> signals;
    signals.push_back(worktreeSignal(UnusedSignalKind::worktreeOrphaned, UnusedVerdict::unused, "Orphaned",
                             WorktreeCollector::gitFileLabel, true,
                             std::vector<std::string>{reason, "git can no longer check changes inside"}));
    if (WorktreeInspector::isTemporary(folder)) {
        signals.push_back(
            worktreeSignal(UnusedSignalKind::worktreeTempLocation, UnusedVerdict::unused, worktreeTempLabel, "Location"));
    }
    if (lastActivity) {
        const std::int64_t days = wholeDays(*lastActivity, inspector.now);
        // Two limits give three steps. With 14 idle and 30 stale days, for example, 5 days make a
        // blocker, 20 days a plain idle signal and 40 days a strong one.
        if (days < limits.worktreeIdleDays) {
            auto recent = worktreeSignal(UnusedSignalKind::worktreeRecentWork, UnusedVerdict::blocker,
                                 "Active " + WorktreeInspector::shortAgo(*lastActivity, inspector.now),
                                 "File system");
            recent.date = lastActivity;
            // Blockers are inserted at the front, before the orphan signal, to keep the same order
            // as for linked worktrees.
            signals.insert(signals.begin(), std::move(recent));
        } else {
            auto idle = worktreeSignal(UnusedSignalKind::worktreeIdle, UnusedVerdict::unused, fmt::format("Idle {}d", days),
                               "File system", days >= limits.worktreeStaleDays);
            idle.date = lastActivity;
            signals.push_back(std::move(idle));
        }
    }
    if (!origin.provenance.empty()) {
        signals.push_back(worktreeSignal(UnusedSignalKind::worktreeAgentMade, UnusedVerdict::unused, "Agent made",
                                 "Location", false, origin.provenance));
    }
    if (const auto found = uses(inspector.openUses, folder); !found.empty()) {
        signals.insert(signals.begin(), worktreeSignal(UnusedSignalKind::worktreeOpenProcess, UnusedVerdict::blocker,
                                               "In use", "Open files", false, useTexts(found)));
    }

    const std::int64_t total = sizes ? sizes->total : 0;
    WorktreeDetail detail;
    detail.role = WorktreeDetail::Role::orphan;
    // Without a known repository the parent folder takes its place in the detail.
    detail.repoPath = root ? *root : StandardPath::parent(folder);
    detail.worktreePath = folder;
    detail.agent = origin.agent;
    detail.totalBytes = total;
    detail.buildBytes = sizes ? sizes->buildBytes() : 0;
    detail.lastActivity = lastActivity;
    UnusedCandidate candidate{folder,
                              StandardPath::lastComponent(folder),
                              total,
                              UnusedKind::staleWorktree,
                              std::move(signals),
                              UnusedAction::trash(folder),
                              ReclaimSafety::confirm,
                              std::move(detail)};
    Outcome outcome;
    // A refused orphan returns an outcome with both flags false, so it appears in neither the
    // listed nor the hidden count.
    if (!UnusedRule::evaluate(candidate)) return outcome;
    if (total < limits.worktreeMinBytes) {
        outcome.hiddenSmall = true;
        return outcome;
    }
    outcome.candidates.push_back(std::move(candidate));
    outcome.listed = true;
    return outcome;
}

}  // namespace

WorktreeCollector::WorktreeCollector(bool allowsObjectWrites_, std::string scratchRoot_)
    : allowsObjectWrites(allowsObjectWrites_), scratchRoot(std::move(scratchRoot_)) {}

UnusedCollection WorktreeCollector::collect(const UnusedContext& context) const {
    const auto& env = context.env;
    const auto& limits = context.thresholds();
    std::vector<UnusedIndexEntry> markers;
    try {
        // If the markers cannot be read, discovery still runs with an empty list.
        markers = context.index->unusedGitMarkers(context.scanId, context.home());
    } catch (const std::exception&) {
        markers.clear();
    }
    const WorktreeDiscovery discovery(env.fileSystem, context.home(), scratchRoot);
    const auto found = discovery.discover(markers, limits.worktreeRepoLimit);
    UnusedCollection collection;
    // With nothing found the collection returns without a census and without looking for git, so a
    // Mac without worktrees gets no note about a missing git.
    if (found.repoRoots.empty() && found.orphans.empty()) return collection;

    const auto inspector = WorktreeInspector::make(env, allowsObjectWrites, context.stop);
    if (!inspector) {
        collection.notes.push_back(UnusedSourceNote{"git", UnusedSourceNote::Status::unavailable,
                                                    "git is not installed, so worktrees cannot be checked."});
        return collection;
    }

    std::vector<WorktreeRepo> repos;
    for (const auto& root : found.repoRoots) {
        // No candidate has been added at this point, so a stop here returns an empty collection.
        if (context.stopRequested()) return collection;
        auto repo = inspector->loadRepo(root);
        // Repositories without linked worktrees are dropped and do not count in the census.
        if (repo && !repo->linked.empty()) repos.push_back(std::move(*repo));
    }
    for (const auto& repo : repos) {
        if (auto candidate = pruneCandidate(repo, *inspector)) collection.candidates.push_back(std::move(*candidate));
    }

    // The pairs point into repos and its entry lists, so repos must not be changed from here until
    // the parallel loop has ended.
    std::vector<std::pair<const WorktreeRepo*, const GitWorktreeEntry*>> pairs;
    for (const auto& repo : repos) {
        for (const auto& entry : repo.linked) {
            // Bare entries have no working files to judge, and prunable ones were handled above.
            if (!entry.isBare && !entry.prunableReason) pairs.emplace_back(&repo, &entry);
        }
    }
    Box box;
    // Sized before the loop, so each run writes to an existing slot. The candidates then keep the
    // order of the pairs, whichever run finishes first.
    box.storage.resize(pairs.size());
    concurrentPerform(pairs.size(), [&](std::size_t i) {
        // After a stop the remaining slots keep their default outcome, which adds nothing to the
        // result.
        if (context.stopRequested()) return;
        Outcome outcome;
        try {
            outcome = evaluate(*pairs[i].second, *pairs[i].first, *inspector, context);
        } catch (const std::exception&) {
            // A worktree that cannot be read proposes nothing; the run goes on.
        }
        // The lock is taken only to store the result; holding it during the evaluation would make
        // the runs wait for each other.
        std::lock_guard lock(box.lock);
        box.storage[i] = std::move(outcome);
    });

    WorktreeCensus census;
    // Moves the candidates out of the outcome, so each outcome may be counted only once. The
    // census counts whole worktrees and orphans, not the build folders proposed with them.
    const auto count = [&](Outcome& outcome) {
        for (auto& candidate : outcome.candidates) collection.candidates.push_back(std::move(candidate));
        if (outcome.listed) ++census.listed;
        if (outcome.hiddenSmall) ++census.hiddenSmall;
    };
    {
        std::lock_guard lock(box.lock);
        for (auto& outcome : box.storage) count(outcome);
    }
    // A set, so that an orphan of a loaded repository does not count that repository again. An
    // orphan without a known root counts under its own path: repositories A and B, an orphan of A
    // and one without a root give 3.
    std::set<std::string> repoKeys;
    for (const auto& repo : repos) repoKeys.insert(repo.root);
    for (const auto& orphan : found.orphans) {
        if (context.stopRequested()) break;
        auto outcome = orphanCandidate(orphan.path, orphan.root, orphan.reason, *inspector, context);
        count(outcome);
        repoKeys.insert(orphan.root ? *orphan.root : orphan.path);
    }
    // Includes worktrees that led to no candidate; prunable registrations and bare entries are not
    // part of it.
    census.checked = static_cast<std::int64_t>(pairs.size() + found.orphans.size());
    census.repos = static_cast<std::int64_t>(repoKeys.size());
    collection.worktreeCensus = census;
    return collection;
}

}  // namespace velmora
