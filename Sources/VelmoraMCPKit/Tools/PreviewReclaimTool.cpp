/*
 * Answers a preview request in one pass: parse the selectors, resolve the scan, check the
 * selectors against it, build the plan, fold nested items, then write the payload. parseSelectors
 * and requireIndexed stop the call by throwing, so the plan is built only from selectors that
 * passed both. Totals, tier and warnings cover the whole folded plan, while the lists of paths are
 * cut to max_items and carry a separate count. Members such as covered, repeated, left_out and
 * message appear only when there is something to say.
 */
#include "Tools/PreviewReclaimTool.hpp"

#include <algorithm>
#include <map>

#include "Action/DestructiveConsequence.hpp"
#include "Action/NestedPlanItems.hpp"
#include "Action/PathSelectorScope.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimSelectorCheck.hpp"
#include "Action/ReclaimSelectorError.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/WirePath.hpp"
#include "Protection/ProtectionVerdict.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/Format.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// The label begins with the kind, so items of different sources stay distinguishable in one list.
// The return after the switch answers for a value outside the enumerators.
std::string sourceLabel(const ReclaimSource& source) {
    switch (source.kind) {
        case ReclaimSource::Kind::devCache:
            return "dev-cache:" + source.first;
        case ReclaimSource::Kind::appBundle:
            return "app:" + source.first + " (" + source.second + ")";
        case ReclaimSource::Kind::path:
            return "path";
        case ReclaimSource::Kind::unused:
            return "unused:" + source.first + " (" + source.second + ")";
    }
    return "path";
}

// A value outside the enumerators reads as "confirm", so it is not presented as one that needs no
// prompt.
std::string safetyWord(ReclaimSafety safety) {
    switch (safety) {
        case ReclaimSafety::auto_:
            return "auto";
        case ReclaimSafety::confirm:
            return "confirm";
        case ReclaimSafety::destructive:
            return "destructive";
    }
    return "confirm";
}

// Must keep a sentence for each tier; a value outside the enumerators gives an empty text.
std::string tierMeaning(PlanTier tier) {
    switch (tier) {
        case PlanTier::auto_:
            return "Every item is safe to reclaim without a prompt.";
        case PlanTier::requiresConfirmation:
            return "At least one item needs the user's confirmation before reclaiming.";
        case PlanTier::requiresConsequenceWarning:
            return "At least one item is destructive; the user must read the consequence warnings and "
                   "confirm "
                   "twice.";
    }
    return {};
}

// A file item's path; any other location (a Docker prune target) as its full text.
std::string locationText(const ReclaimPlanItem& item) {
    // value_or evaluates its argument first, so storedPath runs for file items too, although its
    // result is then dropped.
    return WirePath::text(item.filePath().value_or(DevCacheRecord::storedPath(item.path)));
}

JSONValue itemObject(const ReclaimPlanItem& item) {
    return JSONValue{{"path", locationText(item)},
                     {"bytes", item.sizeBytes},
                     {"human", Format::bytes(item.sizeBytes)},
                     {"safety", safetyWord(item.safety)},
                     {"source", sourceLabel(item.source)}};
}

// Writes the fixed word "protected" as the reason and puts the item's own text in "detail". It
// does not test the item: run passes only those for which withheldByProtection holds.
JSONValue protectedObject(const ProtectedPlanItem& withheld) {
    JSONValue object{{"path", locationText(withheld.item)},
                     {"bytes", withheld.item.sizeBytes},
                     {"human", Format::bytes(withheld.item.sizeBytes)},
                     {"source", sourceLabel(withheld.item.source)},
                     {"reason", "protected"},
                     {"detail", withheld.reason}};
    // The key is absent, not null, when no protected entry is known, as for an item withheld
    // because the list could not be read.
    if (withheld.protectedPath) object["protected_path"] = WirePath::text(*withheld.protectedPath);
    return object;
}

// Whether the protection step withheld the item (a protected entry covers it,
// or the list could not be read), not the builder for a reason of its own (a
// model whose tool is missing, a file inside a model store, an application
// this user cannot uninstall).
bool withheldByProtection(const ProtectedPlanItem& withheld) {
    // The second test compares texts, so it depends on the item carrying the verdict's reason
    // unchanged. With any other wording and no protected path, the item would be counted under
    // left_out instead of protected_items.
    return withheld.protectedPath || withheld.reason == ProtectionVerdict::listUnreadable().reason();
}

// One entry per distinct warning of the plan, sorted by text; each with the
// number of items that carry it and the source of the first of them.
JSONValue destructiveWarnings(const ReclaimPlan& plan) {
    struct Group {
        std::int64_t count = 0;
        std::string source;
    };
    std::map<std::string, Group> groups;  // ordered by warning text
    for (const auto& item : plan.items) {
        const auto warning = DestructiveConsequence::warning(item);
        // An item without a warning adds no group, so a plan with no such warning gives an empty
        // array.
        if (!warning) continue;
        auto& group = groups[*warning];
        // The post-increment compares the count from before this item, so only the first item of a
        // group sets the source. Three items with one warning give item_count 3 and the label of
        // the first in plan order.
        if (group.count++ == 0) group.source = sourceLabel(item.source);
    }
    JSONValue list = JSONValue::array();
    for (const auto& [warning, group] : groups) {
        list.push_back(
            JSONValue{{"warning", warning}, {"item_count", group.count}, {"source", group.source}});
    }
    return list;
}

}  // namespace

// Built on the first call and shared by reference afterwards. The limits in the input schema are
// the same constants run hands to arguments.limit, so the advertised range follows when they
// change. The output schema describes lists of rows merely as objects; their members are set in
// itemObject, protectedObject and destructiveWarnings.
const ToolDefinition& PreviewReclaimTool::staticDefinition() {
    static const ToolDefinition definition{
        "preview_reclaim",
        "Preview reclaim plan",
        "Build a reclaim plan preview: which paths would be reclaimed, how many bytes, the confirmation "
        "tier, and "
        "plain-English warnings for destructive items. This NEVER deletes or trashes anything. To actually "
        "reclaim, the user runs the plan from the Velmora app or `velmora-scan reclaim`; open_reclaim_in_app "
        "can "
        "open it there for the user to approve. Items on the user's protected list (or holding a protected "
        "path) "
        "are left out and listed in protected_items with the reason \"protected\"; never suggest working "
        "around "
        "them. Selector syntax: all-dev-caches, dev-cache:<Detector> (e.g. dev-cache:Xcode), app:<bundleId>, "
        "path:<absolute path>.",
        Schema::object(
            JSONValue{
                {"selectors",
                 JSONValue{{"type", "array"},
                           {"minItems", 1},
                           {"items", JSONValue{{"type", "string"}}},
                           {"description",
                            "One or more selectors: all-dev-caches, dev-cache:<Detector>, app:<bundleId>, "
                            "path:<absolute path>."}}},
                {"max_items",
                 JSONValue{{"type", "integer"},
                           {"minimum", 1},
                           {"maximum", maxMaxItems},
                           {"default", defaultMaxItems},
                           {"description",
                            "Maximum plan items to list per page (totals always cover the whole plan)."}}},
                {"cursor", Schema::cursorProperty()},
                {"scan_id", Schema::scanIdProperty()}},
            {"selectors"}),
        true,
        OutputSchema::object(
            JSONValue{
                {"plan_id", OutputSchema::string()},
                {"scan_id", OutputSchema::string()},
                {"selectors", OutputSchema::stringArray()},
                {"tier",
                 JSONValue{{"type", "string"},
                           {"enum", {"auto", "requires_confirmation", "requires_consequence_warning"}}}},
                {"total_bytes", OutputSchema::integer()},
                {"total_human", OutputSchema::string()},
                {"item_count", OutputSchema::integer()},
                {"items", OutputSchema::array()},
                {"items_truncated", OutputSchema::boolean()},
                {"destructive_warnings", OutputSchema::array()},
                {"protected_count", OutputSchema::integer()},
                {"protected_items", OutputSchema::array()},
                {"next_cursor", OutputSchema::cursor()},
                {"note", OutputSchema::string()}},
            {"plan_id", "scan_id", "tier", "total_bytes", "item_count", "items", "items_truncated",
             "destructive_warnings", "next_cursor", "note"}),
        std::nullopt};
    return definition;
}

PreviewReclaimTool::Selectors PreviewReclaimTool::parseSelectors(const ToolArguments& arguments,
                                                                 std::optional<std::size_t> max) {
    // The type check first: anything but an array of strings is refused as such.
    auto specs = arguments.stringArray("selectors");
    // A missing argument and an empty array get the same error, before any text is parsed.
    if (!specs || specs->empty()) {
        throw RPCError(RPCError::invalidParams, "selectors must contain at least one selector");
    }
    try {
        auto selectors = ReclaimSelector::fromMCP(JSONValue(*specs), max);
        // The texts are moved only now because fromMCP above worked on a copy made from them;
        // moving earlier would hand it an empty list.
        return Selectors{std::move(*specs), std::move(selectors)};
    } catch (const ReclaimSelectorError& e) {
        // A parse error becomes an invalid-params error with its message kept, so the caller sees
        // which text was refused.
        throw RPCError(RPCError::invalidParams, e.what());
    }
}

// Works in two steps, and the second runs only when the first finds nothing. firstRefusal stops at
// one selector, whereas notInScan gathers the paths so that one failure can name them together.
// Both throw ToolFailure rather than RPCError: the arguments were well formed but do not fit this
// scan.
void PreviewReclaimTool::requireIndexed(const std::vector<ReclaimSelector>& selectors,
                                        const std::string& scanId, const ToolContext& context) {
    const auto store = context.store();
    const auto refusal =
        context.query([&] { return ReclaimSelectorCheck::firstRefusal(*store, scanId, selectors); });
    if (refusal) throw ToolFailure(*refusal);
    const auto missing =
        context.query([&] { return PathSelectorScope::notInScan(*store, scanId, selectors); });
    if (missing.empty()) return;
    throw ToolFailure(
        PathSelectorScope::message(scanId, missing) +
        " (see get_category_details, get_app_details or get_date_range_breakdown), or rescan that "
        "location with start_scan.");
}

JSONValue PreviewReclaimTool::run(const ToolArguments& arguments, ToolContext& context,
                                  std::stop_token) const {
    // Arguments are read before the scan is resolved, so a malformed selector is reported without
    // a lookup. No maximum is passed for the number of selectors here; max_items limits what is
    // listed, not what is planned.
    const auto parsed = parseSelectors(arguments, std::nullopt);
    const std::int64_t maxItems = arguments.limit("max_items", defaultMaxItems, maxMaxItems);
    const std::int64_t offset = arguments.cursorOffset();
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    // Has to come before the build: otherwise a selector that names nothing in the scan would add
    // no items and the plan would look merely smaller.
    requireIndexed(parsed.selectors, scan.scanId, context);

    const auto store = context.store();
    // The builder leaves out what is never reclaimed (the system, the home
    // folder, the index, the Trash), as for every other plan.
    const auto checked =
        context.query([&] { return ReclaimPlanBuilder(*store).build(scan.scanId, parsed.selectors); });
    // Items another item takes along are counted once, as the run moves them.
    const auto folded = NestedPlanItems::fold(checked);
    // From here on the folded plan is the one that is counted, paged and described; `checked` is
    // still needed for neverReclaimed alone.
    const ReclaimPlan& plan = folded.plan;
    const auto itemCount = static_cast<std::int64_t>(plan.items.size());

    // With 120 items and max_items 50, offset 50 lists items 50 to 99 and the next cursor stands
    // for 100; offset 100 lists the last 20 and the cursor is null. The cursor is also null once a
    // page ends beyond Paging::maxOffset: with 5100 items, offset 5000 gives items_truncated true
    // and no cursor.
    const auto page = Paging::page(plan.items, offset, maxItems);
    JSONValue items = JSONValue::array();
    for (const auto& item : page.items) items.push_back(itemObject(item));
    // What the protection step withheld is "protected"; what the builder
    // refused for another reason is left out with that reason.
    std::vector<const ProtectedPlanItem*> guarded;
    std::vector<const ProtectedPlanItem*> refused;
    // The groups hold pointers into plan.protectedItems, which stay valid because `folded` lives
    // until run returns and its plan is not changed.
    for (const auto& item : plan.protectedItems)
        (withheldByProtection(item) ? guarded : refused).push_back(&item);
    JSONValue withheld = JSONValue::array();
    // The cursor does not apply to this list: each page repeats the same first entries, up to
    // max_items, and protected_count gives the full number.
    for (std::size_t i = 0; i < guarded.size() && static_cast<std::int64_t>(i) < maxItems; ++i) {
        withheld.push_back(protectedObject(*guarded[i]));
    }

    // `items` and `withheld` are moved into the payload and must not be read after this. Counts
    // come from the plan and from `guarded`, not from the shortened arrays.
    JSONValue payload{{"plan_id", plan.id},
                      {"scan_id", scan.scanId},
                      {"selectors", parsed.specs},
                      {"tier", Format::tier(plan.tier())},
                      {"tier_meaning", tierMeaning(plan.tier())},
                      {"total_bytes", plan.totalBytes()},
                      {"total_human", Format::bytes(plan.totalBytes())},
                      {"item_count", itemCount},
                      {"items", std::move(items)},
                      {"items_truncated", offset + maxItems < itemCount},
                      {"next_cursor", page.next},
                      {"destructive_warnings", destructiveWarnings(plan)},
                      {"protected_count", static_cast<std::int64_t>(guarded.size())},
                      {"protected_items", std::move(withheld)},
                      {"note",
                       "Preview only. Nothing was deleted or moved. The user reclaims from the Velmora app "
                       "(open_reclaim_in_app "
                       "opens this plan there) or with `velmora-scan reclaim`."}};
    // A path chosen twice is planned once and said once, not listed as taken along by itself.
    const auto inside = NestedPlanItems::insideOthers(folded.covered);
    // Tells which items were folded into another and which path covers them, so that a selected
    // path missing from "items" can be explained. The list is cut to max_items and covered_count
    // is not.
    if (!inside.empty()) {
        JSONValue covered = JSONValue::array();
        for (std::size_t i = 0; i < inside.size() && static_cast<std::int64_t>(i) < maxItems; ++i) {
            covered.push_back(
                JSONValue{{"path", locationText(inside[i].item)},
                          {"covered_by", WirePath::text(inside[i].coveringPath)}});
        }
        payload["covered"] = std::move(covered);
        payload["covered_count"] = static_cast<std::int64_t>(inside.size());
    }
    // Present only when a path was chosen more than once; repeated_count covers the entries beyond
    // max_items as well.
    if (!folded.repeated.empty()) {
        JSONValue repeated = JSONValue::array();
        for (std::size_t i = 0; i < folded.repeated.size() && static_cast<std::int64_t>(i) < maxItems; ++i) {
            repeated.push_back(
                JSONValue{{"path", WirePath::text(folded.repeated[i])},
                          {"note", "Chosen more than once, planned once"}});
        }
        payload["repeated"] = std::move(repeated);
        payload["repeated_count"] = static_cast<std::int64_t>(folded.repeated.size());
    }
    // Joins two groups in one list, the places that are never reclaimed first and the builder's
    // other refusals after them, each with its own reason.
    if (!checked.neverReclaimed.empty() || !refused.empty()) {
        JSONValue leftOut = JSONValue::array();
        for (const auto& never : checked.neverReclaimed)
            leftOut.push_back(JSONValue{{"path", WirePath::text(never.path)}, {"reason", never.message}});
        for (const auto* item : refused)
            leftOut.push_back(JSONValue{{"path", locationText(item->item)}, {"reason", item->reason}});
        // The count is taken before the list is shortened. With 60 never-reclaimed paths, 5
        // refused items and max_items 50, left_out holds the first 50 paths and left_out_count is
        // 65.
        const auto count = static_cast<std::int64_t>(leftOut.size());
        if (count > maxItems) leftOut.erase(leftOut.begin() + maxItems, leftOut.end());
        payload["left_out"] = std::move(leftOut);
        payload["left_out_count"] = count;
    }
    if (plan.items.empty()) {
        // No item carries a tier: the message says why the plan is empty, no
        // meaning claims its items are safe. (`tier` stays, as the schema asks.)
        payload.erase("tier_meaning");
        // The first group that is not empty picks the message, in the order protected, refused,
        // never reclaimed. The last text is reached only when all three are empty.
        if (!guarded.empty()) {
            payload["message"] = "Everything the selectors matched is on the user's protected list.";
        } else if (!refused.empty()) {
            payload["message"] = "Nothing the selectors matched can be reclaimed now; left_out says why.";
        } else if (!checked.neverReclaimed.empty()) {
            payload["message"] = "Everything the selectors matched is never reclaimed by Velmora.";
        } else {
            payload["message"] = "The selectors matched nothing in this scan.";
        }
    }
    return payload;
}

}  // namespace velmora
