/*
 * Answers with the items of one scan that look unused, taken from a stored run or, when there is
 * none, from an evaluation made during the call. Control goes from argument checks to the listing
 * helper, then through a filter loop that also adds up the totals, and last to the page and its
 * JSON rows. Totals and kind sums are taken after filtering but before paging, so they cover the
 * same items on each page. The helpers turn the nested parts of an item, such as signals and
 * worktree details, into JSON and hold no state.
 */
#include "Tools/ListUnusedTool.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "Model/L10n.hpp"
#include "Model/WirePath.hpp"
#include "Platform/GitCommand.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/ScanAge.hpp"
#include "Tools/Schema.hpp"
#include "Unused/Engine/UnusedEngine.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Unused/UnusedReport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {
namespace {

constexpr const char* rule =
    "Listed only when at least two independent signals agree and none shows recent use.";
constexpr const char* unusedNote =
    "Read-only. Nothing was deleted or moved. The user reviews and reclaims these from the Unused section of "
    "the "
    "Velmora app.";

// Puts the separator before each name except the first, so two kinds a and b read "a, b" with
// nothing trailing. Used in the error text, which thus follows the list of kinds when it changes.
std::string kindNames() {
    std::string names;
    for (const auto kind : allUnusedKinds())
        names += (names.empty() ? "" : ", ") + std::string(rawValue(kind));
    return names;
}

// An absent argument means no filter, while an unknown name is an invalid-params error. Treating a
// misspelt kind as no filter would return items the caller did not ask for.
std::optional<UnusedKind> kindFilter(const ToolArguments& arguments) {
    const auto text = arguments.string("kind");
    if (!text) return std::nullopt;
    const auto kind = unusedKindFromRaw(*text);
    if (!kind) throw RPCError(RPCError::invalidParams, "kind must be one of " + kindNames());
    return kind;
}

// For /usr/bin/git this returns git; a bare git has no slash and comes back whole. A path that
// ends in a slash gives an empty string.
std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The date key is present in each row, null when the signal has no date, whereas items appears
// only when there is at least one line to show.
JSONValue signalJSON(const UnusedSignal& signal) {
    JSONValue row{{"kind", std::string(rawValue(signal.kind))},
                  {"verdict", std::string(rawValue(signal.verdict))},
                  {"detail", signal.detail},
                  {"date", signal.date ? JSONValue(ScanAge::utcText(*signal.date)) : JSONValue()},
                  {"source", signal.source}};
    if (signal.items && !signal.items->empty()) {
        JSONValue items = JSONValue::array();
        // Stops at the shorter of the list and the cap: 25 lines send the first 10, 3 lines send
        // all 3.
        for (std::size_t i = 0; i < signal.items->size() && i < ListUnusedTool::signalItemRows; ++i) {
            items.push_back((*signal.items)[i]);
        }
        row["items"] = std::move(items);
    }
    return row;
}

// Keeps the key in the row with a null value, so an unknown branch can be told apart from a field
// that does not apply.
JSONValue optionalJSONText(const std::optional<std::string>& text) {
    return text ? JSONValue(*text) : JSONValue();
}

JSONValue worktreeJSON(const WorktreeDetail& detail) {
    JSONValue row{{"role", std::string(rawValue(detail.role))},
                  {"repo", detail.repoPath},
                  {"worktree", detail.worktreePath},
                  {"branch", optionalJSONText(detail.branch)},
                  {"default_branch", optionalJSONText(detail.defaultBranch)},
                  {"agent", displayName(detail.agent)},
                  {"build_bytes", detail.buildBytes},
                  {"source_bytes", detail.sourceBytes()}};
    // A recreate command is offered only for a detail whose role is a worktree, and only when one
    // can be formed; other roles omit the key.
    if (detail.role == WorktreeDetail::Role::worktree) {
        if (const auto command = detail.recreateCommand()) row["recreate_command"] = *command;
    }
    if (!detail.worktreeStatus.empty()) row["worktree_status"] = detail.worktreeStatus;
    return row;
}

// What the call lists: the stored run, or this call's own evaluation.
struct Listing {
    std::vector<UnusedItem> items;
    UnusedRunSummary summary;
    bool computedNow = false;
};

// Takes the stored run when there is one and evaluates the scan otherwise. The flag in the result
// records which way was taken, and run turns it into computed_now and the message.
Listing listing(const ToolContext& context, IndexStore& store, const std::string& scanId,
                std::stop_token stop) {
    // Items and run are read inside one query call, as a pair that belongs together.
    auto [items, run] = context.query([&] {
        return std::make_pair(UnusedStore::unusedItems(store, scanId), UnusedStore::unusedRun(store, scanId));
    });
    // The run record decides, not the number of items: a stored run that found nothing is returned
    // as an empty list and does not start a new evaluation.
    if (run) return {std::move(items), std::move(*run), false};

    // Stored items without their run are not used: the evaluation replaces them.
    const UnusedEngine engine(std::make_shared<UnusedIndex>(store),
                              UnusedEnvironment::system(UnusedThresholds::standard()),
                              UnusedEngine::readOnlyCollectors());
    // The stop token is handed to the engine here because the evaluation is the long part of the
    // call; the stored path does not use it.
    auto report = context.query([&] { return engine.evaluate(scanId, {}, {}, stop); });
    return {std::move(report.items), std::move(report.summary), true};
}

struct KindTotal {
    UnusedKind kind;
    std::int64_t count = 0;
    std::int64_t bytes = 0;
};

// Adds up count and size per kind, drops the kinds with no items and sorts the rest by size,
// largest first.
JSONValue byKindJSON(const std::vector<UnusedItem>& items) {
    std::vector<KindTotal> totals;
    for (const auto kind : allUnusedKinds()) totals.push_back({kind});
    for (const auto& item : items) {
        // The enum value serves as the index, so allUnusedKinds must list the kinds in the order
        // of their values, starting at zero and without gaps. A new kind missing from that list
        // would index past the end.
        auto& total = totals[static_cast<std::size_t>(item.kind)];
        ++total.count;
        // An item kept out of the total still raises the count, so a kind may show a count of 2
        // and the bytes of one item, or a count above zero with 0 bytes.
        if (item.countsTowardTotal()) total.bytes += item.allocSize;
    }
    // Must come after the counting loop, because erasing entries shifts the others away from the
    // positions their enum values point to.
    std::erase_if(totals, [](const KindTotal& t) { return t.count == 0; });
    // Equal sizes keep the order of the kinds.
    std::stable_sort(totals.begin(), totals.end(),
                     [](const KindTotal& a, const KindTotal& b) { return a.bytes > b.bytes; });
    JSONValue rows = JSONValue::array();
    for (const auto& total : totals) {
        rows.push_back(JSONValue{{"kind", std::string(rawValue(total.kind))},
                                 {"display_name", displayName(total.kind)},
                                 {"count", total.count},
                                 {"bytes", total.bytes},
                                 {"human", Format::bytes(total.bytes)}});
    }
    return rows;
}

JSONValue sourceNotesJSON(const std::vector<UnusedSourceNote>& notes) {
    JSONValue rows = JSONValue::array();
    for (const auto& n : notes) {
        rows.push_back(JSONValue{
            {"source", n.source}, {"status", std::string(rawValue(n.status))}, {"message", n.message}});
    }
    return rows;
}

}  // namespace

const ToolDefinition& ListUnusedTool::staticDefinition() {
    // A lambda called on the spot fills the static once, since the enum array needs a loop before
    // the definition can be built. The accepted names come from the same list that kindFilter
    // names in its error.
    static const ToolDefinition definition = [] {
        JSONValue kinds = JSONValue::array();
        for (const auto kind : allUnusedKinds()) kinds.push_back(std::string(rawValue(kind)));
        return ToolDefinition{
            "list_unused",
            "List unused items",
            "Things on this Mac that look unused, largest first: build folders of inactive git repos, old "
            "simulator "
            "runtimes and devices, Docker images no container uses, apps not launched in months, downloads "
            "and "
            "documents never opened, old iOS backups, stale git worktrees (merged and idle, any agent), "
            "build output "
            "inside worktrees, and prunable worktree entries."
            " An item is listed only when at least two independent signals agree; every row carries its "
            "signals "
            "with dates, a confidence (high or medium), the safety tier and how Velmora would reclaim it. "
            "Worktree "
            "rows also carry blockers (changed files, unpushed commits, locks, open processes, recent work); "
            "a "
            "blocked row is listed for its reason and cannot be reclaimed. This NEVER deletes anything; the "
            "user "
            "reclaims from the Velmora app.",
            Schema::object(JSONValue{
                {"scan_id", Schema::scanIdProperty()},
                {"kind", JSONValue{{"type", "string"},
                                   {"enum", std::move(kinds)},
                                   {"description", "Only items of this kind."}}},
                {"min_bytes", JSONValue{{"type", "integer"},
                                        {"minimum", 1},
                                        {"description", "Only items at least this large, in bytes."}}},
                {"limit", Schema::limitProperty(defaultLimit, maxLimit)},
                {"cursor", Schema::cursorProperty()}}),
            true,
            OutputSchema::object(
                JSONValue{{"scan_id", OutputSchema::string()},
                          {"rule", OutputSchema::string()},
                          {"computed_at", OutputSchema::nullableString()},
                          {"computed_now", OutputSchema::boolean()},
                          {"item_count", OutputSchema::integer()},
                          {"total", OutputSchema::bytes()},
                          {"high_confidence_count", OutputSchema::integer()},
                          {"by_kind", OutputSchema::array()},
                          {"items", OutputSchema::array()},
                          {"items_truncated", OutputSchema::boolean()},
                          {"next_cursor", OutputSchema::cursor()},
                          {"unavailable_sources", OutputSchema::array()},
                          {"note", OutputSchema::string()}},
                {"scan_id", "item_count", "total", "items", "items_truncated", "next_cursor", "note"}),
            std::nullopt};
    }();
    return definition;
}

// Words the action in one of three ways: a move to the Trash, a git worktree command, or another
// command. The Trash case returns first, so the executable and arguments are looked at only for
// the remaining kinds.
std::string ListUnusedTool::reclaimText(const UnusedAction& action) {
    if (action.kind == UnusedAction::Kind::trash) return "Move to the Trash (the user can put it back)";
    // Both conditions are needed: /usr/bin/git with the arguments worktree, remove and a path
    // matches, while git gc, or another program given the word worktree, gets the plain wording
    // below.
    const bool worktreeCommand =
        lastComponent(action.executable) == "git" &&
        std::find(action.args.begin(), action.args.end(), "worktree") != action.args.end();
    if (worktreeCommand) {
        return "Run `" + GitCommand::display(action.executable, action.args) +
               "` from the Velmora app, after it re-checks every blocker (never --force)";
    }
    return "Run `" + action.displayText() + "` from the Velmora app";
}

// Builds the row from the item alone, with no scan or context, so it can be called outside run.
JSONValue ListUnusedTool::itemJSON(const UnusedItem& item) {
    JSONValue signals = JSONValue::array();
    for (const auto& signal : item.signals) signals.push_back(signalJSON(signal));
    JSONValue row{{"kind", std::string(rawValue(item.kind))},
                  {"title", item.title},
                  {"path", WirePath::text(item.path)},
                  {"bytes", item.allocSize},
                  {"human", Format::bytes(item.allocSize)},
                  {"confidence", std::string(rawValue(item.confidence))},
                  {"safety", std::string(rawValue(item.safety))},
                  {"reclaim", reclaimText(item.suggestedAction)},
                  {"blocked", item.isBlocked()},
                  {"signals", std::move(signals)}};
    if (item.worktree) row["worktree"] = worktreeJSON(*item.worktree);
    return row;
}

JSONValue ListUnusedTool::run(const ToolArguments& arguments, ToolContext& context,
                              std::stop_token stop) const {
    // MCP answers are English whatever the language of the process.
    const L10n::ForceEnglish english;
    // The filter is checked before the scan is resolved, so a wrong kind fails without touching
    // the index.
    const auto kind = kindFilter(arguments);
    // Without the argument the bound is 0, which lets through items of zero size as well.
    const std::int64_t minBytes =
        arguments.value("min_bytes")
            ? arguments.limit("min_bytes", 0, std::numeric_limits<std::int64_t>::max())
            : 0;
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const std::int64_t offset = arguments.cursorOffset();
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    const auto store = context.store();
    // Not const, because the loop below moves the items out of it.
    auto found = listing(context, *store, scan.scanId, stop);

    std::vector<UnusedItem> items;
    std::int64_t totalBytes = 0;
    std::int64_t highConfidence = 0;
    // Filters and sums in one pass and keeps the order the items arrived in; nothing is sorted
    // here. The sums must be taken before the move, which leaves the source item without usable
    // contents. The summary is not moved and is still read for the payload.
    for (auto& item : found.items) {
        // The size bound is inclusive: with min_bytes 1000, an item of 1000 bytes stays and one of
        // 999 is skipped.
        if ((kind && item.kind != *kind) || item.allocSize < minBytes) continue;
        if (item.countsTowardTotal()) totalBytes += item.allocSize;
        if (item.confidence == UnusedConfidence::high) ++highConfidence;
        items.push_back(std::move(item));
    }
    const auto itemCount = static_cast<std::int64_t>(items.size());
    const auto page = Paging::page(items, offset, limit);
    JSONValue rows = JSONValue::array();
    for (const auto& item : page.items) rows.push_back(itemJSON(item));

    // Truncation is judged against the filtered count: with 45 items and a limit of 20, offset 20
    // gives 40 < 45 and true, offset 40 gives 60 < 45 and false.
    JSONValue payload{{"scan_id", scan.scanId},
                      {"rule", rule},
                      {"computed_at", ScanAge::utcText(found.summary.computedAt)},
                      {"computed_now", found.computedNow},
                      {"item_count", itemCount},
                      {"total", IndexTools::byteAmount(totalBytes)},
                      {"high_confidence_count", highConfidence},
                      {"by_kind", byKindJSON(items)},
                      {"items", std::move(rows)},
                      {"items_truncated", offset + limit < itemCount},
                      {"next_cursor", page.next},
                      {"unavailable_sources", sourceNotesJSON(found.summary.notes)},
                      {"note", unusedNote}};
    // The census belongs to the run as a whole, so the kind and size filters do not change its
    // numbers. Without a census the key is absent.
    if (const auto& census = found.summary.worktreeCensus) {
        payload["worktrees_checked"] = JSONValue{{"checked", census->checked},
                                                 {"repos", census->repos},
                                                 {"listed", census->listed},
                                                 {"hidden_under_min_size", census->hiddenSmall}};
    }
    if (found.computedNow) payload["message"] = computedNowMessage;
    return payload;
}

}  // namespace velmora
