/*
 * Collects what is known of one path and words it as three parts, each a headline with detail
 * rows: what it is, what is inside it and whether it can be removed. load must run first; the text
 * methods then read the stored fields and do not query the index again. Several sources can cover
 * the same path, so each method has its own order of precedence, and a missing source simply
 * passes the turn to the next one. Signature and plan pointers used along the way point into these
 * fields and must not outlive them.
 */
#include "Features/Explain/ExplainFacts.hpp"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "Action/DestructiveConsequence.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "DevCaches/AIToolCaches/AgentNeverTouched.hpp"
#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Explain/ReclaimActionExplainer.hpp"
#include "Explain/SingleItemPlanner.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "Investigation/InvestigationHeadline.hpp"
#include "Model/Category.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/HomeFolder.hpp"
#include "Query/AgeBucket.hpp"
#include "Query/FileTypeFamily.hpp"
#include "Query/IndexQuery.hpp"
#include "UnusedValues/UnusedKind.hpp"

namespace velmora {

namespace {

// The final "/" has to go first, because filename() is empty for "/a/b/" but "b" for "/a/b". If
// the name is still empty, the whole path is returned, so the result is blank only for a blank
// path.
std::string lastComponent(const std::string& path) {
    if (path == "/") return path;
    const std::string name = std::filesystem::path(ExplainFacts::normalized(path)).filename().string();
    return name.empty() ? path : name;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const auto& part : parts) {
        // The test is on the text so far, not on the position: empty parts at the start leave no
        // stray separator, while an empty part further on still gets one.
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

std::string details(const std::vector<UnusedSignal>& signals) {
    std::vector<std::string> texts;
    for (const auto& signal : signals) texts.push_back(signal.detail);
    return joined(texts, ", ");
}

// The first sentence of a summary: its first non-empty piece split at ".".
std::optional<std::string> firstSentence(const std::string& summary) {
    std::size_t start = 0;
    // start can equal the size after a final dot, and substr still accepts that position; one
    // further would throw. For ".." both pieces and the rest are empty, so the result is nullopt.
    // The dot itself is not part of the piece, and whatLine puts it back.
    while (start <= summary.size()) {
        const std::size_t dot = summary.find('.', start);
        const std::string piece =
            summary.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!piece.empty()) return piece;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return std::nullopt;
}

std::string lowercased(std::string text) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The pointer leads into the given context, so it holds only as long as that context is neither
// reset nor destroyed.
const PathSignatureMatch* signature(const std::optional<PathContext>& context) {
    return context && context->signature ? &*context->signature : nullptr;
}

// Null for a refusal and for a plan without items alike, which is what lets the callers use
// items.front() unchecked.
const ReclaimPlan* plannedWithItems(const SingleItemPlanResult& result) {
    const ReclaimPlan* plan = result.plan();
    return plan && !plan->items.empty() ? plan : nullptr;
}

}  // namespace

ExplainFacts::Environment ExplainFacts::Environment::system() {
    Environment environment;
    environment.home = HomeFolder::path();
    // Cut to whole microseconds, as the clock may tick finer: .123456789 s becomes .123456 s.
    environment.now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    environment.userID = static_cast<std::uint32_t>(::getuid());
    return environment;
}

std::string ExplainFacts::normalized(const std::string& path) {
    // The size test keeps "/" whole. Just one slash is taken off, so "/a//" becomes "/a/".
    if (path.size() >= 2 && path.back() == '/') return path.substr(0, path.size() - 1);
    return path;
}

ExplainFacts ExplainFacts::load(const std::string& path, std::optional<std::int64_t> allocSize,
                                std::shared_ptr<IndexStore> store, const std::optional<std::string>& scanId,
                                const std::vector<DevCacheRecord>& devCaches,
                                const std::vector<UnusedItem>& unusedItems, const Environment& environment) {
    ExplainFacts facts;
    facts.path = path;
    // Without both a scan and a store there is no context, and so no investigation either; the
    // lookups in the given rows below still run.
    if (scanId && store) {
        try {
            facts.context = IndexQuery(store, *scanId, environment.home).pathContext(path);
        } catch (...) {
            facts.context.reset();
        }
        // Only a folder the scan has indexed is investigated. If that fails, the context found
        // before it is kept.
        if (facts.context && facts.context->isDirectory && facts.context->isIndexed) {
            try {
                facts.investigation = FolderInvestigator::investigateFolder(
                    *store, *scanId, path, 5, environment.home, environment.now, 3.0);
            } catch (...) {
                facts.investigation.reset();
            }
        }
    }
    // The rows and items are compared by exact string, so "/a/b/" has to become "/a/b" here or it
    // would match none of them.
    const std::string normal = normalized(path);
    for (const auto& row : devCaches) {
        if (row.path == normal) {
            facts.devCache = row;
            break;
        }
    }
    // A row for the path itself wins over one that merely encloses it, so the enclosing row is
    // looked up only when the loop found nothing.
    if (!facts.devCache) {
        if (const auto* row = SingleItemPlanner::enclosingRow(normal, devCaches)) facts.devCache = *row;
    }
    for (const auto& item : unusedItems) {
        if (item.path == normal) {
            facts.unused = item;
            break;
        }
    }
    std::optional<std::int64_t> planSize = allocSize;
    if (!planSize && facts.context) planSize = facts.context->bytes;
    // Without a store planResult keeps its initial refusal, noScan.
    if (store) {
        facts.planResult = SingleItemPlanner(*store, environment.home)
                               .plan(scanId, normal, planSize, devCaches, unusedItems);
    }
    // The index's figure counts only if the path is in the scan; then comes the caller's, then the
    // plan's total. With a refusal and no other source the size stays empty.
    if (facts.context && facts.context->isIndexed) {
        facts.sizeBytes = facts.context->bytes;
    } else if (allocSize) {
        facts.sizeBytes = allocSize;
    } else if (const ReclaimPlan* plan = facts.planResult.plan()) {
        facts.sizeBytes = plan->totalBytes();
    }
    return facts;
}

// Goes from the most specific source to the vaguest: an exact signature, the unused item, the
// detector's summary, a signature matched on another path, the application, the category.
std::string ExplainFacts::whatLine() const {
    const PathSignatureMatch* match = signature(context);
    if (match && match->isExact) return match->signature.purpose;
    if (unused) return displayName(unused->kind);
    if (devCache) {
        // A detector whose summary holds no sentence does not end the search; the sources below
        // get their turn.
        if (const auto sentence =
                firstSentence(DevCacheDetectorCatalog::info(devCache->detectorName).summary))
            return *sentence + ".";
    }
    if (match) {
        // The user's own folders ("user." entries, owned by "You") are named alone.
        if (match->signature.id.starts_with("user."))
            return L10n::tr("Inside {}", lastComponent(match->matchedPath));
        return L10n::tr("Inside {}: {}", match->signature.owner, lastComponent(match->matchedPath));
    }
    // Here no source has said anything, not even whether the path is a folder, so the wording is a
    // fixed guess.
    if (!context) return "A folder";
    // An application's name as its desktop file gives it, in the visible form.
    if (context->appName) return L10n::tr("Part of {}", VisibleName::of(*context->appName));
    if (!context->dominantCategory) return context->isDirectory ? "A folder" : "A file";
    return Categories::displayName(*context->dominantCategory) + (context->isDirectory ? " folder" : " file");
}

// Much the same order as whatLine, but the unused item has no say, as it names no owner. An
// inexact signature again ranks below the detector.
std::optional<std::string> ExplainFacts::owner() const {
    const PathSignatureMatch* match = signature(context);
    if (match && match->isExact) return match->signature.owner;
    if (devCache) return DevCacheDetectorCatalog::info(devCache->detectorName).displayName;
    if (match) return match->signature.owner;
    if (context && context->appName) return VisibleName::of(*context->appName);
    return std::nullopt;
}

std::optional<std::string> ExplainFacts::neverTouched(const Environment& environment) const {
    // Home, time, temporary folder and user come from the given environment, but the variables are
    // those of the running process.
    const DetectorEnvironment detectors(environment.home, DetectorEnvironment::processVariables(),
                                        std::chrono::system_clock::time_point(environment.now),
                                        environment.tmpRoot, environment.userID);
    const auto agent = AgentNeverTouched::owner(path, detectors);
    if (!agent) return std::nullopt;
    const auto labels = AgentNeverTouched::labels(*agent);
    // An owner without labels counts as none, so that whatDetails does not add a row with an empty
    // value.
    if (labels.empty()) return std::nullopt;
    return joined(labels, ", ");
}

std::vector<ExplainFacts::Row> ExplainFacts::whatDetails(const Environment& environment) const {
    std::vector<Row> rows;
    const PathSignatureMatch* match = signature(context);
    if (const auto who = owner()) rows.emplace_back("Owner", *who);
    if (match && !(match->isExact && !unused))
        rows.emplace_back(L10n::tr("Purpose"), match->signature.purpose);
    if (match)
        rows.emplace_back(L10n::tr("Source"),
                          match->isExact ? L10n::tr("Velmora's curated path table")
                                         : L10n::tr("Curated entry for {}",
                                                    abbreviateHome(match->matchedPath, environment.home)));
    if (devCache) {
        rows.emplace_back(L10n::tr("Found by"),
                          DevCacheDetectorCatalog::info(devCache->detectorName).displayName + " detector");
        if (devCache->path != path) rows.emplace_back(L10n::tr("Inside"), devCache->displayTitle());
    }
    if (const auto untouched = neverTouched(environment))
        rows.emplace_back(L10n::tr("Never touched"), *untouched);
    if (unused) rows.emplace_back(L10n::tr("Unused"), details(unused->evidence()));
    if (context && context->dominantCategory)
        rows.emplace_back(L10n::tr("Category"), Categories::displayName(*context->dominantCategory));
    // The bare bundle id is shown only while no application name is known.
    if (context && context->bundleId && !context->appName)
        rows.emplace_back(L10n::tr("App"), *context->bundleId);
    return rows;
}

std::string ExplainFacts::insideLine() const {
    // A context can exist for a path the scan does not hold; its counts are not used then.
    if (!context || !context->isIndexed) return L10n::tr("Not in this scan");
    if (context->isDirectory) {
        std::vector<std::string> parts{
            L10n::plural(context->fileCount, "{} file", "{} files", formatCount(context->fileCount))};
        if (investigation) {
            const auto family = investigation->dominantFamily();
            // The share is taken of the bytes the investigation covered, and the test for more
            // than zero keeps an empty folder from being divided by nothing.
            if (family && investigation->coverage.bytes > 0)
                parts.push_back(std::to_string(InvestigationHeadline::percent(
                                    family->bytes, investigation->coverage.bytes)) +
                                "% " + lowercased(FileTypeFamilies::displayName(family->family)));
            // The two oldest buckets are added and set against the dated bytes only, so files
            // without a date do not lower the share. With 300 in lastYear, 100 in older and 800
            // dated, percent is given 400 of 800.
            const AgeProfile& age = investigation->preferredAge();
            if (age.hasDates())
                // The date it counts is named: files copied in lately are
                // new by Date Added however old their contents are.
                parts.push_back(std::to_string(InvestigationHeadline::percent(
                                    age.bytes(AgeBucket::lastYear) + age.bytes(AgeBucket::older), age.datedBytes())) +
                                (age.field() == FileDateField::added ? "% added over 6 months ago"
                                                                     : "% modified over 6 months ago"));
        }
        return joined(parts, " \u00B7 ");
    }
    // For a file the day it was added comes before the day it was modified, and one without either
    // date is just "File".
    if (context->addedAt) return L10n::tr("File \u00B7 added {}", formatShortDate(*context->addedAt));
    if (context->modifiedAt)
        return L10n::tr("File \u00B7 modified {}", formatShortDate(*context->modifiedAt));
    return L10n::tr("File");
}

std::vector<ExplainFacts::Row> ExplainFacts::insideDetails() const {
    std::vector<Row> rows;
    if (investigation) {
        const AgeProfile& age = investigation->preferredAge();
        if (age.hasDates()) {
            std::vector<std::string> slices;
            // Empty age slices are left out, so the row lists only the ages that hold something.
            for (const auto& slice : age.slices())
                if (slice.bytes > 0)
                    slices.push_back(AgeBuckets::shortLabel(slice.bucket) + " " + formatBytes(slice.bytes));
            rows.emplace_back(L10n::tr(age.field() == FileDateField::added ? "Added" : "Modified"),
                              joined(slices, ", "));
        }
        // These are the children beyond the ones the investigation lists singly, given as a count
        // and their total size.
        if (investigation->otherChildrenCount > 0)
            rows.emplace_back(L10n::tr("Also"), L10n::plural(investigation->otherChildrenCount,
                                                             "{} more item, ", "{} more items, ") +
                                                    formatBytes(investigation->otherChildrenBytes));
        if (investigation->buildProjectCount > 0)
            rows.emplace_back(L10n::tr("Builds"),
                              L10n::plural(investigation->buildProjectCount, "{} project", "{} projects"));
        if (investigation->reclaimableBytes() >= 1)
            rows.emplace_back("Reclaimable",
                              formatBytes(investigation->reclaimableBytes()) + " found by detectors");
    }
    // This comes from the context, not the investigation, so it can appear when the folder could
    // not be investigated.
    if (context && context->newestFileModified)
        rows.emplace_back(L10n::tr("Last change"), formatShortDate(*context->newestFileModified));
    return rows;
}

std::optional<ReclaimActionText> ExplainFacts::action() const {
    const ReclaimPlan* plan = plannedWithItems(planResult);
    if (!plan) return std::nullopt;
    // Only the first item's command is described; a plan with several items gets its count and
    // total from safeDetails.
    return ReclaimActionExplainer::describe(plan->items.front().cleanCommand);
}

std::string ExplainFacts::safeLine() const {
    // A refusal speaks first, since there is then no plan to describe. The Trash sentence is left
    // for a result that is no refusal and for which action() gives nothing, which includes a plan
    // without items.
    if (const auto* refusal = planResult.refusal()) return refusal->message();
    if (const auto described = action()) return described->does;
    return L10n::tr("Moves it to the Trash.");
}

std::vector<ExplainFacts::Row> ExplainFacts::safeDetails() const {
    std::vector<Row> rows;
    const auto described = action();
    if (described && described->afterwards) rows.emplace_back(L10n::tr("After"), *described->afterwards);
    if (const PathSignatureMatch* match = signature(context))
        rows.emplace_back(L10n::tr("If removed"), match->signature.whatBreaks);
    // Null also for a plan without items, so both uses of the plan below are skipped together.
    const ReclaimPlan* plan = plannedWithItems(planResult);
    if (plan) {
        if (const auto warning = DestructiveConsequence::consequence(plan->items.front()))
            rows.emplace_back(L10n::tr("Warning"), *warning);
    }
    if (devCache && devCache->note && !devCache->note->empty())
        rows.emplace_back(L10n::tr("Note"), *devCache->note);
    if (unused && unused->isBlocked()) rows.emplace_back(L10n::tr("Blocked"), details(unused->blockers()));
    // An empty source means there is no route, as with a refusal, and then the row is dropped.
    if (const std::string source = tierSource(); !source.empty()) rows.emplace_back(L10n::tr("Tier"), source);
    // The action and the warning speak of the first item, so the count and total are added only
    // when there are others.
    if (plan && plan->items.size() > 1)
        rows.emplace_back("Items",
                          std::to_string(plan->items.size()) + " items, " + formatBytes(plan->totalBytes()));
    return rows;
}

std::string ExplainFacts::tierSource() const {
    const SingleItemRoute* route = planResult.route();
    if (!route) return {};
    switch (route->kind) {
        // In these three cases the route's value is the detector's name, whether the path is the
        // row itself, a member of it or lies inside it.
        case SingleItemRoute::Kind::devCacheRow:
        case SingleItemRoute::Kind::devCacheMember:
        case SingleItemRoute::Kind::insideDevCache:
            return L10n::tr("Tier from the {} detector",
                            DevCacheDetectorCatalog::info(route->value).displayName);
        case SingleItemRoute::Kind::unused:
            return L10n::tr("Tier from the Unused engine");
        // Leaves the switch for the closing sentence, since no detector or engine vouches for a
        // tier here.
        case SingleItemRoute::Kind::trash:
            break;
    }
    return L10n::tr("No detector covers this, so Velmora asks first");
}

// Groups the kinds into a few captions; the full reason is the refusal's own message, which
// safeLine shows.
std::string pillLabel(const SingleItemRefusal& refusal) {
    using Kind = SingleItemRefusal::Kind;
    switch (refusal.kind()) {
        case Kind::blocked:
            return L10n::tr("Blocked");
        case Kind::insideAgentModelRow:
        case Kind::unreadable:
        case Kind::toolNotFound:
            return L10n::tr("Not offered");
        case Kind::missing:
            return L10n::tr("Gone");
        case Kind::noScan:
            return L10n::tr("No scan");
        case Kind::inTrash:
            return L10n::tr("In Trash");
        // Different grounds, one caption: these kinds share the final return, and a new kind
        // without a case of its own would end up there too.
        case Kind::protectedPlace:
        case Kind::userProtected:
        case Kind::holdsProtected:
        case Kind::protectionUnreadable:
        case Kind::appSettingsFolder:
            break;
    }
    return L10n::tr("Protected");
}

}  // namespace velmora
