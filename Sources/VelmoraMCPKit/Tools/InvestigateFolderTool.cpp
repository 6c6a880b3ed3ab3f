/*
 * Explains the size of one folder from the scan index and returns the result as one JSON object.
 * run() checks and normalizes the path, resolves the scan, lets FolderInvestigator do the reading
 * inside context.query, and hands the result to payload(), which puts the answer together from the
 * small builders above it. A folder the scan does not hold ends in a ToolFailure before payload()
 * is reached. Shares do not have one common base: children and reclaimable bytes are measured
 * against the folder's total, file types against the bytes read, and age buckets against their own
 * profile.
 */
#include "Tools/InvestigateFolderTool.hpp"

#include <chrono>

#include "Investigation/FolderInvestigator.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "Model/Category.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Model/WirePath.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protection/ProtectionList.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/ScanAge.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

constexpr const char* note =
    "Facts from the scan index. Safety tiers come from Velmora's deterministic detectors (auto, confirm, "
    "destructive), not from a model. Nothing was deleted; the user reclaims from the Velmora app.";
// Sent as coverage_note, and only when the pass did not finish; otherwise the key is absent.
constexpr const char* coverageNote =
    "The type and age pass hit its time limit; type_mix and age describe the files read so far.";

// Absolute, the home folder itself, or under it; "~name/..." names another
// user's home and is refused like a relative path.
bool hasAcceptedForm(const std::string& path) {
    // An empty path passes none of the three tests and is refused too.
    return path.starts_with("/") || path == "~" || path.starts_with("~/");
}

// An empty folder gives 0 here instead of a division by zero, so callers need no check of their
// own.
double share(std::int64_t part, std::int64_t whole) {
    return IndexTools::percent(static_cast<double>(part), static_cast<double>(whole));
}

// The byte amount of `bytes` with the row's own keys added.
JSONValue amountWith(std::int64_t bytes, JSONValue row) {
    // The keys are set last, so they replace a "bytes" or "human" already in the row. The row is
    // taken by value, which keeps the caller's object unchanged. The amount sits beside the row's
    // other keys here, while IndexTools::byteAmount makes a nested object.
    row["bytes"] = bytes;
    row["human"] = Format::bytes(bytes);
    return row;
}

// The child's name as the text table shows it (a name that is not UTF-8
// keeps its bytes as "\xFF" escapes, where JSON would have U+FFFD for them);
// its path, which the client passes back, names it exactly.
JSONValue childJSON(const InvestigationChild& child, std::int64_t folderBytes) {
    // The share is of the whole folder, so the listed children can add up to less than 100 when
    // other_children holds the rest. A child without a dominant category gets null.
    return amountWith(
        child.bytes,
        JSONValue{{"name", VisibleName::of(child.name)},
                  {"path", WirePath::text(child.path)},
                  {"is_directory", child.isDirectory},
                  {"file_count", child.fileCount},
                  {"percent", share(child.bytes, folderBytes)},
                  {"category", child.dominantCategory
                                   ? JSONValue(std::string(Categories::rawValue(*child.dominantCategory)))
                                   : JSONValue()}});
}

// The base is the bytes read so far, not the folder's total, so that the shares stay meaningful
// after a partial pass. With 600 bytes of video among 1000 read in a folder of 4000, the share is
// 60.0 and not 15.0.
JSONValue typeJSON(const TypeMixSlice& slice, std::int64_t bytesRead) {
    return amountWith(slice.bytes, JSONValue{{"family", std::string(FileTypeFamilies::rawValue(slice.family))},
                                             {"label", FileTypeFamilies::displayName(slice.family)},
                                             {"file_count", slice.fileCount},
                                             {"percent", share(slice.bytes, bytesRead)}});
}

// Called only when an older scan was found to compare with. The date of that scan can still be
// missing, and is then null while the amounts are given.
JSONValue growthJSON(const FolderGrowth& growth) {
    return JSONValue{{"then_scan_id", growth.thenScanId},
                     {"then_scanned_at", growth.thenDate ? JSONValue(ScanAge::utcText(*growth.thenDate)) : JSONValue()},
                     {"then", IndexTools::byteAmount(growth.thenBytes)},
                     {"now", IndexTools::byteAmount(growth.nowBytes)},
                     {"change", IndexTools::byteAmount(growth.deltaBytes())}};
}

JSONValue reclaimableSectionJSON(const FolderInvestigation& found) {
    JSONValue items = JSONValue::array();
    // Only the rows are cut. The total, the tiers and item_count come from the full list, so with
    // 45 items found the answer lists 20, has an item_count of 45 and a total that can exceed the
    // sum of the rows shown.
    for (std::size_t i = 0; i < found.reclaimable.size() && i < InvestigateFolderTool::reclaimableRows; ++i) {
        items.push_back(InvestigateFolderTool::reclaimableJSON(found.reclaimable[i]));
    }
    JSONValue byTier = JSONValue::object();
    // The three keys are written even when a tier has no bytes, so a client can read them without
    // a check. A tier added to ReclaimSafety has to be added to this list as well, or its bytes
    // would count in the total and appear under no tier.
    for (const auto tier : {ReclaimSafety::auto_, ReclaimSafety::confirm, ReclaimSafety::destructive}) {
        byTier[std::string(rawValue(tier))] = IndexTools::byteAmount(found.reclaimableBytes(tier));
    }
    return JSONValue{{"total", IndexTools::byteAmount(found.reclaimableBytes())},
                     {"percent_of_folder", share(found.reclaimableBytes(), found.totalBytes)},
                     {"by_tier", std::move(byTier)},
                     {"items", std::move(items)},
                     {"item_count", static_cast<std::int64_t>(found.reclaimable.size())}};
}

JSONValue signatureJSON(const PathSignatureMatch& match) {
    return JSONValue{{"owner", match.signature.owner},
                     {"purpose", match.signature.purpose},
                     {"regenerable", std::string(toText(match.signature.regenerable))},
                     {"if_removed", match.signature.whatBreaks},
                     {"matched_path", match.matchedPath},
                     {"exact", match.isExact}};
}

// Names the scan's roots so that the client can correct its path in the next call: "/srv/x is not
// in scan s1 (it covers /home, /data)", followed by the advice. A scan without roots leaves out
// the part in parentheses.
std::string notInScan(const FolderInvestigation& found, const ScanSummary& scan) {
    std::string text = VisibleName::of(found.path) + " is not in scan " + scan.scanId;
    if (!scan.rootPaths.empty()) {
        std::string roots;
        for (const auto& root : scan.rootPaths) roots += (roots.empty() ? "" : ", ") + VisibleName::of(root);
        text += " (it covers " + roots + ")";
    }
    return text + ". Pass a folder inside the scanned folders, absolute or ~/..., or call list_scans to pick "
                  "another scan.";
}

// `uncounted`: what a reclaim moved to a Trash inside the folder, which
// the scan's total leaves out until the next scan.
JSONValue payload(const FolderInvestigation& found, std::int64_t uncounted) {
    JSONValue children = JSONValue::array();
    for (const auto& child : found.children) children.push_back(childJSON(child, found.totalBytes));
    JSONValue types = JSONValue::array();
    for (const auto& slice : found.typeMix) types.push_back(typeJSON(slice, found.coverage.bytes));
    // Compares addresses, not contents, so the two profiles are told apart even when their figures
    // are equal. This relies on preferredAge() returning a reference to one of the members of
    // found; a reference to a copy would make the answer "added" every time.
    const bool prefersModified = &found.preferredAge() == &found.modified;

    // Parts that may not exist (growth, inside_reclaimable, signature, uncounted_trash) keep their
    // key and hold null, which lets a client tell "none" from a key it does not know. The amount
    // under uncounted_trash is reported beside the total and not added to it.
    JSONValue result{
        {"scan_id", found.scanId},
        {"path", WirePath::text(found.path)},
        {"is_directory", found.isDirectory},
        {"headline", found.headline},
        {"total", IndexTools::byteAmount(found.totalBytes)},
        {"file_count", found.fileCount},
        {"children", std::move(children)},
        {"other_children", amountWith(found.otherChildrenBytes, JSONValue{{"count", found.otherChildrenCount}})},
        {"type_mix", std::move(types)},
        {"age", JSONValue{{"added", InvestigateFolderTool::ageJSON(found.added)},
                          {"modified", InvestigateFolderTool::ageJSON(found.modified)},
                          {"preferred", prefersModified ? "modified" : "added"}}},
        {"coverage", JSONValue{{"complete", found.coverage.complete},
                               {"files_read", found.coverage.fileCount},
                               {"bytes_read", IndexTools::byteAmount(found.coverage.bytes)}}},
        {"build_projects", found.buildProjectCount},
        {"growth", found.growth ? growthJSON(*found.growth) : JSONValue()},
        {"reclaimable", reclaimableSectionJSON(found)},
        {"inside_reclaimable",
         found.enclosing ? InvestigateFolderTool::reclaimableJSON(*found.enclosing) : JSONValue()},
        {"signature", found.signature ? signatureJSON(*found.signature) : JSONValue()},
        {"uncounted_trash",
         uncounted > 0
             ? amountWith(uncounted, JSONValue{{"note", ReclaimTrashMoves::uncountedNote(uncounted)}})
             : JSONValue()},
        {"note", note}};
    if (!found.coverage.complete) result["coverage_note"] = coverageNote;
    return result;
}

}  // namespace

// The definition is built on the first call and kept until the program ends, so the returned
// reference stays valid. The output schema has to be kept in step with payload(): a key that can
// be null there must be declared nullable here, and a required key must be written in every
// answer. growth is both, required and nullable, because payload() writes it even when there is no
// older scan.
const ToolDefinition& InvestigateFolderTool::staticDefinition() {
    static const ToolDefinition definition{
        "investigate_folder",
        "Investigate folder",
        "Explain why one folder is this size, from the scan index: total bytes and files, its largest "
        "children with "
        "their share, the file type mix (video, images, archives, disk images, code and build, databases, "
        "other), "
        "how old the bytes are by date added and by date modified, growth since an older scan when one is "
        "available, and what inside is reclaimable according to Velmora's deterministic detectors (developer "
        "caches, AI agent and model leftovers, Unused items, stale worktrees, build output) with each item's "
        "safety "
        "tier, and uncounted_trash: what a reclaim moved to a Trash inside the folder since the scan, which "
        "the "
        "total leaves out until the next scan (null when none). Includes a one-line headline. This NEVER "
        "deletes anything; the user reclaims from the Velmora "
        "app.",
        Schema::object(
            JSONValue{
                {"path",
                 JSONValue{{"type", "string"},
                           {"description",
                            "Folder to investigate: absolute (/home/me/.cache) or under home (~/.cache)."}}},
                {"scan_id", Schema::scanIdProperty()},
                {"limit", Schema::limitProperty(defaultLimit, maxLimit)}},
            {"path"}),
        true,
        OutputSchema::object(JSONValue{{"scan_id", OutputSchema::string()},
                                       {"path", OutputSchema::string()},
                                       {"is_directory", OutputSchema::boolean()},
                                       {"headline", OutputSchema::string()},
                                       {"total", OutputSchema::bytes()},
                                       {"file_count", OutputSchema::integer()},
                                       {"children", OutputSchema::array()},
                                       {"other_children", OutputSchema::object()},
                                       {"type_mix", OutputSchema::array()},
                                       {"age", OutputSchema::object()},
                                       {"coverage", OutputSchema::object()},
                                       {"build_projects", OutputSchema::integer()},
                                       {"growth", OutputSchema::nullableObject()},
                                       {"reclaimable", OutputSchema::object()},
                                       {"inside_reclaimable", OutputSchema::nullableObject()},
                                       {"signature", OutputSchema::nullableObject()},
                                       {"uncounted_trash", OutputSchema::nullableObject()},
                                       {"note", OutputSchema::string()}},
                             {"scan_id", "path", "headline", "total", "file_count", "children", "type_mix",
                              "age", "coverage", "growth", "reclaimable", "note"}),
        std::nullopt};
    return definition;
}

JSONValue InvestigateFolderTool::ageJSON(const AgeProfile& profile) {
    JSONValue buckets = JSONValue::array();
    for (const auto& slice : profile.slices()) {
        // Shares are of this profile's own total, so the added and the modified profile can each
        // be read alone.
        buckets.push_back(amountWith(slice.bytes, JSONValue{{"bucket", std::string(AgeBuckets::rawValue(slice.bucket))},
                                                            {"label", AgeBuckets::displayName(slice.bucket)},
                                                            {"file_count", slice.fileCount},
                                                            {"percent", share(slice.bytes, profile.totalBytes())}}));
    }
    return JSONValue{{"has_dates", profile.hasDates()}, {"buckets", std::move(buckets)}};
}

JSONValue InvestigateFolderTool::reclaimableJSON(const InvestigationReclaimable& item) {
    // For these two sources the detail is also the identifier within the selector, so rewording it
    // would change what preview_reclaim is asked for: a detail "abc" gives "dev-cache:abc". Other
    // sources, including one added later, are selected by path. That path is planKey, which is a
    // separate field from the path shown in the row.
    const bool byDetector = item.source == ReclaimableSource::devCache || item.source == ReclaimableSource::agentModel;
    return amountWith(item.bytes,
                      JSONValue{{"title", item.title},
                                {"path", WirePath::text(item.path)},
                                {"source", std::string(rawValue(item.source))},
                                {"detail", item.detail},
                                {"safety", std::string(rawValue(item.tier))},
                                {"preview_selector", byDetector ? "dev-cache:" + item.detail
                                                                : "path:" + WirePath::text(item.planKey)}});
}

JSONValue InvestigateFolderTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    // MCP answers are English whatever the language of the process.
    const L10n::ForceEnglish english;
    // Taken exactly as given: a name may begin or end with a space (the
    // tool's own children come back that way), and trimming would name
    // another folder.
    const std::string given = WirePath::path(arguments.requiredString("path"));
    // Tested on the text as given, before "~" is expanded and the path normalized. A bad form is
    // an error in the request itself, hence invalidParams, and it is reported before a scan is
    // looked up.
    if (!hasAcceptedForm(given)) {
        throw RPCError(RPCError::invalidParams, "path must be absolute (/home/me/.cache) or start with ~/");
    }
    // The same spelling of a folder as preview_reclaim's: "~" expanded, "." and ".." and a trailing "/" gone.
    const std::string path = ProtectionList::canonicalSelectorPath(given);
    // Goes to the investigator; the number of reclaimable rows has its own fixed cap,
    // reclaimableRows, and does not follow it.
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    const std::string home = HomeFolder::path();
    const auto store = context.store();
    // The time comes from the context and not from the system clock directly, so the ages follow
    // whatever clock the context supplies. The cast is explicit because chrono does not convert to
    // a coarser tick implicitly.
    const auto now = std::chrono::time_point_cast<Date::duration>(context.now());

    // The path, scan, home folder and time are settled beforehand, so only the investigation runs
    // inside the query. The time budget bounds the type and age pass; when it runs out the result
    // still comes back, marked as incomplete coverage.
    const auto found = context.query([&] {
        return FolderInvestigator::investigateFolder(*store, scan.scanId, path, limit, home, now,
                                                     profileBudgetSeconds);
    });
    // Has to come before payload(), which does not look at isIndexed and would describe a missing
    // folder as if it had been found. The request was well formed, so this is a failure of the
    // tool and not an RPC parameter error.
    if (!found.isIndexed) throw ToolFailure(notInScan(found, scan));
    return payload(found, ReclaimTrashMoves::uncountedIn(*store, found.scanId, {found.path}));
}

}  // namespace velmora
