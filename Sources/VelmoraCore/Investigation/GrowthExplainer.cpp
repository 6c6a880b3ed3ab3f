// The growth explainer: sum, label, group, total, reclaimable rows, headline
// and facts.
#include "Investigation/GrowthExplainer.hpp"

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Investigation/GrowthHotFolders.hpp"
#include "Investigation/ReclaimableFinder.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "PathSignatures/Glob.hpp"
#include "Platform/Calendar.hpp"
#include "Query/PromptFormat.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora::GrowthExplainer {

namespace {

// A name or label of more than 28 characters keeps its first 25 and "...".
std::string cutName(std::string_view text) {
    // Counts characters, not bytes, so a cut does not split a multi-byte character. 25 plus the
    // three dots is 28 again: the result stays within the limit it was tested against.
    if (PromptFormat::characterCount(text) <= 28) return std::string(text);
    return PromptFormat::prefix(text, 25) + "...";
}

// A line of more than 60 characters keeps its first 57 and "...".
std::string limitLine(std::string text) {
    // 57 and the three dots make 60, the longest line a headline or fact may have.
    if (PromptFormat::characterCount(text) <= 60) return text;
    return PromptFormat::prefix(text, 57) + "...";
}

// The character after the root must be a slash, so "/a/b" covers "/a/b/c" but not "/a/bc". "/"
// needs its own case because it already ends in the slash. Other roots are expected without one at
// the end.
bool rootCovers(std::string_view root, std::string_view path) {
    if (root == "/") return path.starts_with('/');
    return path == root || (path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/');
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Compared as doubles, so no multiplication can overflow. Both the headline and the facts use this
// rule to decide whether a second group is named.
bool atLeastTenth(std::int64_t bytes, std::int64_t total) {
    return static_cast<double>(bytes) >= 0.1 * static_cast<double>(total);
}

// A share too small to name what the growth was: under a hundredth of it.
bool negligible(std::int64_t bytes, std::int64_t total) {
    return static_cast<double>(bytes) < negligibleShare * static_cast<double>(total);
}

}  // namespace

const std::string& includesEarlierGrowthFact() {
    static const std::string text = L10n::tr("Includes growth before this event");
    return text;
}

// Finds the row with the longest root covering the path, so a cache nested in another wins over
// the outer one. Rows without bytes or with an unreadable grouping are passed over. Of two equally
// long roots the earlier row wins.
std::optional<DevCacheRecord> coveringDetectorRow(std::string_view path, const std::vector<DevCacheRecord>& caches) {
    const DevCacheRecord* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& row : caches) {
        if (row.sizeBytes <= 0) continue;
        const auto grouping = row.grouping();
        if (grouping.kind == DevCacheRecord::Grouping::Kind::unreadable) continue;
        std::vector<std::string_view> roots;
        // A grouped row stands for several folders, so its members' paths are tested in place of
        // its own path.
        if (grouping.kind == DevCacheRecord::Grouping::Kind::members) {
            for (const auto& member : grouping.members) roots.push_back(member.path);
        } else {
            roots.push_back(row.path);
        }
        for (const auto root : roots) {
            if (rootCovers(root, path) && (best == nullptr || root.size() > bestLength)) {
                // The length is kept rather than the root itself: the views point into the
                // grouping of this iteration, which is gone in the next one. The row pointer stays
                // valid because the list does not change.
                best = &row;
                bestLength = root.size();
            }
        }
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

// Works like coveringDetectorRow, with the longest covering path winning and the first kept on a
// tie. Items whose path is not absolute cannot cover anything here and are skipped.
std::optional<UnusedItem> coveringUnusedItem(std::string_view path, const std::vector<UnusedItem>& unused) {
    const UnusedItem* best = nullptr;
    for (const auto& item : unused) {
        if (!item.path.starts_with('/') || item.allocSize <= 0 || !rootCovers(item.path, path)) continue;
        if (best == nullptr || item.path.size() > best->path.size()) best = &item;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

// Tries the sources in a fixed order and stops at the first hit: hot folder, path signature, cache
// detector, unused item. A change of order changes which label a path gets, and with it the groups
// in explain.
std::optional<LabelMatch> label(std::string_view path, const GrowthExplanationContext& context) {
    const auto hot = GrowthHotFolders::match(path, context.home);
    auto signature = PathSignatures::match(path, context.home, context.markerExists);
    // Owners name the Mac in their source form ("macOS and apps").
    if (signature) signature->signature.owner = PlatformWords::system().adapt(signature->signature.owner);
    // A generic hot folder says little, so a signature that matched deeper replaces it: with the
    // folder at depth 2 and a signature matching four components, the signature's owner is the
    // label, plus the folder's suffix if it has one. At equal depth the hot folder keeps its
    // label.
    if (hot && signature) {
        const auto signatureDepth = static_cast<std::int64_t>(Glob::components(signature->matchedPath).size());
        if (hot->folder.isGeneric && hot->depth < signatureDepth) {
            std::string text = signature->signature.owner;
            if (hot->folder.ownerSuffix) text += " " + *hot->folder.ownerSuffix;
            return LabelMatch{text, GrowthExplanationSource::signature, signature->signature.id};
        }
    }
    // The signature's owner is not lost when the hot folder wins; it goes along as the detail.
    if (hot) {
        return LabelMatch{hot->folder.label, GrowthExplanationSource::hotFolder,
                          signature ? std::optional<std::string>(signature->signature.owner) : std::nullopt};
    }
    if (signature) {
        return LabelMatch{signature->signature.owner, GrowthExplanationSource::signature, signature->signature.id};
    }
    // Agent model rows come from the same list as the caches but are reported under a source of
    // their own.
    if (const auto row = coveringDetectorRow(path, context.devCaches)) {
        return LabelMatch{DevCacheDetectorCatalog::info(row->detectorName).displayName,
                          row->isAgentModelRow() ? GrowthExplanationSource::agentModel
                                                 : GrowthExplanationSource::devCache,
                          row->detectorName};
    }
    if (const auto item = coveringUnusedItem(path, context.unused)) {
        // The three worktree kinds share one label, so explain adds them up in one group. The
        // detail still tells the kinds apart.
        const bool worktree = item->kind == UnusedKind::staleWorktree ||
                              item->kind == UnusedKind::worktreeBuildOutput ||
                              item->kind == UnusedKind::prunableWorktree;
        if (worktree) {
            return LabelMatch{L10n::tr("Stale worktrees"), GrowthExplanationSource::staleWorktree,
                              std::string(rawValue(item->kind))};
        }
        return LabelMatch{displayName(item->kind), GrowthExplanationSource::unused, std::string(rawValue(item->kind))};
    }
    // Without a label the path joins no group, and its bytes end up in the unexplained part.
    return std::nullopt;
}

// Collects candidates for all grown paths, keeps one per plan key, drops those covered by another,
// then sorts by size and cuts the list. The order matters: cutting before the nested ones are gone
// would waste places on them.
std::vector<GrowthReclaimable> reclaimableRows(const std::vector<std::string>& paths,
                                               const GrowthExplanationContext& context) {
    std::vector<InvestigationReclaimable> kept;
    std::map<std::string, std::size_t> byPlanKey;
    // Several grown paths can lead to the same thing, so a plan key is kept once, with its largest
    // size. The map stores positions rather than pointers because kept may move its elements as it
    // grows.
    const auto offer = [&](const InvestigationReclaimable& candidate) {
        if (candidate.bytes <= 0) return;
        const auto it = byPlanKey.find(candidate.planKey);
        if (it == byPlanKey.end()) {
            byPlanKey.emplace(candidate.planKey, kept.size());
            kept.push_back(candidate);
        } else if (candidate.bytes > kept[it->second].bytes) {
            kept[it->second] = candidate;
        }
    };
    for (const auto& path : paths) {
        const auto found = ReclaimableFinder::find(path, context.devCaches, context.unused);
        // A thing inside a grown folder is offered only when it grew itself:
        // a file directly in the home does not make every cache in it grow.
        for (const auto& candidate : found.inside) {
            // A context without holdsGrowth offers everything found inside. The grown path itself
            // needs no check, as it is known to have grown.
            if (!context.holdsGrowth || candidate.path == path || context.holdsGrowth(candidate.path))
                offer(candidate);
        }
        // An enclosing candidate contains the grown path, so it is offered without asking
        // holdsGrowth.
        if (found.enclosing) offer(*found.enclosing);
    }
    // A folder's key is shorter than any key below it, so the outer one is taken before the inner
    // ones are looked at. In the other order both would stay.
    std::stable_sort(kept.begin(), kept.end(), [](const InvestigationReclaimable& a, const InvestigationReclaimable& b) {
        const auto la = PromptFormat::characterCount(a.planKey);
        const auto lb = PromptFormat::characterCount(b.planKey);
        if (la != lb) return la < lb;
        return a.planKey < b.planKey;
    });
    std::set<std::string, std::less<>> taken;
    std::vector<GrowthReclaimable> rows;
    for (const auto& candidate : kept) {
        // Keeping a candidate and what lies inside it would count the same bytes twice in the
        // reclaimable sum of the facts.
        if (ReclaimableFinder::isCovered(candidate.planKey, taken)) continue;
        taken.insert(candidate.planKey);
        rows.push_back(GrowthReclaimable::from(candidate));
    }
    // The plan key settles equal sizes, so the same input gives the same rows in the same order.
    std::stable_sort(rows.begin(), rows.end(), [](const GrowthReclaimable& a, const GrowthReclaimable& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.planKey < b.planKey;
    });
    // After sorting by size, the cut loses the smallest rows.
    if (rows.size() > maxReclaimable) rows.resize(maxReclaimable);
    return rows;
}

// Expects groups and items sorted largest first, since it takes the front of each as the main
// cause. Labelled groups are preferred; the largest path is named if there are none. The early
// returns also ensure that totalBytes is positive where a share is divided by it.
std::string headline(const std::vector<GrowthLabelGroup>& groups, const std::vector<GrowthExplainedItem>& items,
                     std::int64_t totalBytes, std::string_view home) {
    if (totalBytes <= 0) return L10n::tr("No growth to explain");
    // A growth (an event's) that no grown path accounts for is still growth.
    if (items.empty()) return L10n::tr("No folders attributed.");
    // What is named must explain a share of it worth naming.
    const std::int64_t named = groups.empty() ? items.front().deltaBytes : groups.front().bytes;
    // With a growth of 10,000 MB and two groups of 50 and 40 MB, the largest is under a hundredth,
    // so the headline reports the 9,910 MB left over. The min keeps that figure from going
    // negative when the groups add up to more than the total.
    if (negligible(named, totalBytes)) {
        std::int64_t explained = 0;
        for (const auto& group : groups) explained += group.bytes;
        return L10n::tr("Mostly no known source ({})",
                        shortBytes(totalBytes - std::min(explained, totalBytes)));
    }
    if (!groups.empty()) {
        // The share covers the groups named in the line, not all of them. With 30 and 25 of 100,
        // naming both gives "Mostly" and naming the first alone gives "Partly".
        const auto line = [&](std::size_t count) {
            std::int64_t sum = 0;
            std::string names;
            for (std::size_t i = 0; i < count; ++i) {
                sum += groups[i].bytes;
                if (i > 0) names += " and ";
                names += cutName(groups[i].label) + " (" + shortBytes(groups[i].bytes) + ")";
            }
            const double share = static_cast<double>(sum) / static_cast<double>(std::max<std::int64_t>(totalBytes, 1));
            return (share >= 0.5 ? L10n::tr("Mostly") : L10n::tr("Partly")) + " " + names;
        };
        const bool two = groups.size() >= 2 && atLeastTenth(groups[1].bytes, totalBytes);
        std::string text = line(two ? 2 : 1);
        // Dropping the second name comes before cutting characters, and the line is built anew so
        // that its first word fits the smaller share.
        if (two && PromptFormat::characterCount(text) > 60) text = line(1);
        return limitLine(std::move(text));
    }
    const auto& first = items.front();
    // The home folder is shown as "~", and "/" is handled apart because its last component would
    // be empty.
    std::string name = first.path == home ? "~" : first.path == "/" ? "/" : lastComponent(first.path);
    const bool most = static_cast<double>(first.deltaBytes) / static_cast<double>(totalBytes) >= 0.5;
    return limitLine((most ? "Mostly in " : "Largest in ") + cutName(name) + " (" + shortBytes(first.deltaBytes) +
                     ")");
}

// The computed facts are pushed in order of importance, because the ones at the end are dropped
// first when room is short. The method facts come last in the result but have their places
// reserved.
std::vector<std::string> facts(const std::vector<GrowthLabelGroup>& groups,
                               const std::vector<GrowthReclaimable>& reclaimable, std::int64_t unexplainedBytes,
                               std::int64_t totalBytes, std::optional<std::int64_t> snapshotCount,
                               const std::vector<std::string>& method) {
    std::vector<std::string> computed;
    std::int64_t reclaimableSum = 0;
    for (const auto& row : reclaimable) reclaimableSum += row.bytes;
    if (reclaimableSum >= 1) computed.push_back("Reclaimable per detectors: " + shortBytes(reclaimableSum));
    // Leaves out the leading groups by the tenth rule the headline uses, then lists up to two
    // more. For a total of 100, groups of 60, 20, 15 and 2 skip two and list 15 and 2; groups of
    // 60, 5 and 3 skip one and list 5 and 3.
    std::size_t skip = 0;
    if (groups.size() > 1) {
        skip = atLeastTenth(groups[1].bytes, std::max<std::int64_t>(totalBytes, 1)) ? 2 : 1;
    } else if (groups.size() == 1) {
        skip = 1;
    }
    for (std::size_t i = skip; i < groups.size() && i < skip + 2; ++i) {
        computed.push_back("Also " + cutName(groups[i].label) + ": " + shortBytes(groups[i].bytes));
    }
    if (unexplainedBytes >= 1 && totalBytes >= 1) computed.push_back("No known source: " + shortBytes(unexplainedBytes));
    if (snapshotCount && *snapshotCount > 0) {
        computed.push_back(fmt::format("{} local snapshot{}, purgeable", *snapshotCount, *snapshotCount == 1 ? "" : "s"));
    }
    // Limiting the method facts first keeps the unsigned subtraction below from wrapping round.
    const std::size_t methodKept = std::min(method.size(), GrowthExplanation::maxFacts);
    const std::size_t room = GrowthExplanation::maxFacts - methodKept;
    std::vector<std::string> result;
    for (std::size_t i = 0; i < computed.size() && i < room; ++i) result.push_back(limitLine(computed[i]));
    for (std::size_t i = 0; i < methodKept; ++i) result.push_back(limitLine(method[i]));
    return result;
}

std::string measuredAgainstFact(Date date, const std::string& timeZone) {
    // The time zone decides which day is named: one instant can be May 3 in one zone and May 4 in
    // another.
    const Calendar calendar(timeZone, 1);
    return L10n::tr("Measured against the {} scan", DateText::pattern(date, "MMM d", calendar, DateText::fixedLocale));
}

// Builds the explanation in steps that depend on each other: sum per path, label each grown path,
// group by label, find what can be reclaimed, list the sources, and finally let summarise derive
// totals, headline and facts.
GrowthExplanation explain(const std::vector<GrowthItem>& items, const GrowthSubject& subject,
                          const GrowthExplanationContext& context) {
    std::map<std::string, std::int64_t> sums;
    // Different spellings of a path are added up under its normalized form, with shrinkage counted
    // against growth: +50 and -20 make one item of 30. A path whose sum is zero or less is
    // dropped.
    for (const auto& item : items) sums[DirectoryTreeBuilder::normalize(item.path)] += item.deltaBytes;
    std::vector<GrowthItem> grown;
    for (const auto& [path, sum] : sums) {
        if (sum > 0) grown.push_back({path, sum, std::nullopt});
    }
    // The headline names the first item as the largest, so this order is part of the result and
    // not just for display.
    std::stable_sort(grown.begin(), grown.end(), [](const GrowthItem& a, const GrowthItem& b) {
        if (a.deltaBytes != b.deltaBytes) return a.deltaBytes > b.deltaBytes;
        return a.path < b.path;
    });

    std::set<GrowthExplanationSource> used;
    std::vector<GrowthExplainedItem> explained;
    for (const auto& item : grown) {
        GrowthExplainedItem entry{item.path, item.deltaBytes, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
        const auto category = context.categories.find(item.path);
        if (category != context.categories.end()) entry.category = std::string(Categories::rawValue(category->second));
        // The category is stored on the entry in any case, but it counts as a source just for
        // paths that got no label.
        if (const auto match = label(item.path, context)) {
            entry.label = match->label;
            entry.source = match->source;
            entry.detail = match->detail;
            used.insert(match->source);
        } else if (category != context.categories.end()) {
            used.insert(GrowthExplanationSource::category);
        }
        explained.push_back(std::move(entry));
    }

    std::vector<GrowthLabelGroup> groups;
    for (const auto& entry : explained) {
        if (!entry.label || !entry.source) continue;
        // The items come largest first, so a group takes its source from its largest member.
        const auto it = std::find_if(groups.begin(), groups.end(),
                                     [&](const GrowthLabelGroup& group) { return group.label == *entry.label; });
        if (it == groups.end()) {
            groups.push_back({*entry.label, entry.deltaBytes, *entry.source, 1});
        } else {
            it->bytes += entry.deltaBytes;
            it->itemCount += 1;
        }
    }
    // Adding up can change the order: items A 40, B 30 and B 25 create group A first, yet B leads
    // with 55.
    std::stable_sort(groups.begin(), groups.end(), [](const GrowthLabelGroup& a, const GrowthLabelGroup& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.label < b.label;
    });

    // The paths are copied here because explained is moved into the result further down.
    std::vector<std::string> paths;
    for (const auto& entry : explained) paths.push_back(entry.path);
    auto reclaimable = reclaimableRows(paths, context);
    // A reclaimable row can bring in a source that labelled no item, for example a cache inside a
    // path named by a hot folder.
    for (const auto& row : reclaimable) {
        switch (row.source) {
            case ReclaimableSource::devCache:
                used.insert(GrowthExplanationSource::devCache);
                break;
            case ReclaimableSource::agentModel:
                used.insert(GrowthExplanationSource::agentModel);
                break;
            case ReclaimableSource::unused:
                used.insert(GrowthExplanationSource::unused);
                break;
            case ReclaimableSource::staleWorktree:
            case ReclaimableSource::buildOutput:
                // Worktrees and build output share their row sources with the build folders of
                // inactive projects; the detail tells which source to report.
                used.insert(row.detail == "inactiveProjectBuild" ? GrowthExplanationSource::unused
                                                                 : GrowthExplanationSource::staleWorktree);
                break;
        }
    }
    if (context.snapshotCount && *context.snapshotCount > 0) used.insert(GrowthExplanationSource::snapshots);

    GrowthExplanation result;
    result.subject = subject;
    result.groups = std::move(groups);
    result.items = std::move(explained);
    result.reclaimable = std::move(reclaimable);
    // Walking allCases fixes the order of the sources, whatever order the paths were labelled in.
    for (const auto source : GrowthExplanationSources::allCases) {
        if (used.contains(source)) result.sources.push_back(source);
    }
    result.snapshotCount = context.snapshotCount;
    // Must come last, as it reads the subject, groups, items, reclaimable rows and snapshot count
    // set above.
    summarise(result, context.home, context.timeZone);
    return result;
}

// Recomputes the totals, headline and facts from what the explanation already holds and replaces
// the old values, so it can run again after the subject changes. Groups, items and reclaimable
// rows stay untouched.
void summarise(GrowthExplanation& explanation, std::string_view home, const std::string& timeZone) {
    const auto& subject = explanation.subject;
    std::int64_t itemsTotal = 0;
    for (const auto& item : explanation.items) itemsTotal += item.deltaBytes;
    // An event without a measured size, or with one of zero or less, falls back to the sum of the
    // items as the total.
    const std::int64_t eventDelta =
        subject.kind == GrowthSubject::Kind::growthEvent ? subject.deltaBytes.value_or(0) : 0;
    const std::int64_t totalBytes = eventDelta > 0 ? eventDelta : itemsTotal;
    std::int64_t groupsTotal = 0;
    for (const auto& group : explanation.groups) groupsTotal += group.bytes;
    // The items may cover more than the event. With an event of 100, items of 180 and groups of
    // 150, 100 is explained, nothing is left over and the earlier growth fact is added. With an
    // event of 200, items of 150 and groups of 120, 120 is explained and 80 is not.
    const std::int64_t explainedBytes = std::min(groupsTotal, totalBytes);
    const std::int64_t unexplainedBytes = std::max<std::int64_t>(totalBytes - explainedBytes, 0);
    const bool includesEarlier = eventDelta > 0 && eventDelta < itemsTotal;

    std::vector<std::string> method;
    if (includesEarlier) method.push_back(includesEarlierGrowthFact());
    if (subject.kind == GrowthSubject::Kind::growthEvent && subject.indexedAt) {
        method.push_back(measuredAgainstFact(*subject.indexedAt, timeZone));
    }

    explanation.headline = headline(explanation.groups, explanation.items, totalBytes, home);
    explanation.facts = facts(explanation.groups, explanation.reclaimable, unexplainedBytes, totalBytes,
                              explanation.snapshotCount, method);
    explanation.totalBytes = totalBytes;
    explanation.explainedBytes = explainedBytes;
    explanation.unexplainedBytes = unexplainedBytes;
}

// Rescales a finished explanation to a new event size without labelling the paths again. It works
// on its own copy and returns it unchanged when the subject is no growth event, the size is not
// positive or the size is already set.
GrowthExplanation forEventSize(GrowthExplanation explanation, std::int64_t eventDeltaBytes,
                               std::string_view home, const std::string& timeZone) {
    auto& subject = explanation.subject;
    if (subject.kind != GrowthSubject::Kind::growthEvent || eventDeltaBytes <= 0 ||
        subject.deltaBytes == eventDeltaBytes)
        return explanation;
    // The size has to be set before summarise runs, which takes the total from the subject.
    subject.deltaBytes = eventDeltaBytes;
    summarise(explanation, home, timeZone);
    return explanation;
}

}  // namespace velmora::GrowthExplainer
