/*
 * Lists past reclaims one page at a time. run reads the runs from the undo log, cuts out the
 * requested page, looks up ledger entries and regrowth for those runs, and has runRow join the
 * three into one row each. The upper-case text of the plan id is the key that ties them together.
 * The undo log is the required source and an error reading it ends the call, while ledger and
 * regrowth only enrich rows that are returned either way.
 */
#include "Action/ToolCleanedWording.hpp"
#include "Tools/ReclaimHistoryTool.hpp"

#include <map>

#include "Action/SQLiteUndoLogStore.hpp"
#include "Ledger/ReclaimFigures.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"
#include "Ledger/RegrowthStore.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/UUIDText.hpp"
#include "Model/WirePath.hpp"
#include "Platform/ToolLocator.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Paging.hpp"
#include "Tools/ScanAge.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// The stored location text of an item: the path of a file URL, else the
// short form of a tool's address.
std::string storedLocation(const ReclaimPlanItem& item) {
    if (auto path = item.filePath()) return *path;
    return DevCacheRecord::storedPath(item.path);
}

// How the item left: its tool's own command, the Trash (and put back out of
// it since), or deleted for good.
std::string howCleaned(const UndoLogEntry& entry, const ReclaimLedgerEntry* ledger,
                       const ReclaimPlanItem& item) {
    // The order of the tests matters: an item its tool cleaned is named as such first, whatever
    // the mode of the run.
    if (ToolCleanedWording::isToolCleaned(item)) {
        return "cleaned by " + ToolLocator::toolName(item.cleanCommand.executable);
    }
    // The mode alone does not decide: an item with an entry in trashURLs went to the Trash even in
    // a permanent run, so it falls through to the two Trash answers.
    if (entry.mode == ReclaimMode::permanent && !entry.trashURLs.contains(item.path)) return "deleted";
    if (ReclaimFigures::isPutBack(ledger, item.path)) return "put back from the Trash";
    return "moved to the Trash";
}

// `ledger` and `regrowth` may be null when nothing was found for the run. The members that depend
// on them are then written as null, so the keys of a row are the same for each run.
JSONValue runRow(const UndoLogEntry& entry, const ReclaimLedgerEntry* ledger, const RunRegrowth* regrowth,
                 const std::optional<std::string>& reportScanId) {
    // The ledger's rule, as the application's History tells the run.
    const auto figures = ReclaimFigures::ofRun(entry, ledger);
    JSONValue items = JSONValue::array();
    for (const auto& item : entry.succeededItems) {
        // Only the first listedItems items are written out, and failures are cut the same way
        // below. succeeded_count and failed_count are taken from the entry, so they still cover
        // the whole run.
        if (items.size() < ReclaimHistoryTool::listedItems) {
            const std::int64_t freed = entry.freedBy(item);
            items.push_back(JSONValue{{"path", WirePath::text(storedLocation(item))},
                                      {"bytes", freed},
                                      {"human", Format::bytes(freed)},
                                      {"how", howCleaned(entry, ledger, item)}});
        }
    }
    JSONValue failures = JSONValue::array();
    for (const auto& failure : entry.failedItems) {
        if (failures.size() >= ReclaimHistoryTool::listedItems) break;
        failures.push_back(JSONValue{{"path", WirePath::text(storedLocation(failure.item))},
                                     {"error", failure.errorDescription}});
    }
    // measured_freed_bytes and free_space_change hang on the same measured value, so they are both
    // set or both null. A null in_trash_bytes means that no ledger entry was found, which differs
    // from 0 bytes in the Trash.
    return JSONValue{
        {"plan_id", upperCaseUUIDText(entry.planId)},
        {"scan_id", entry.scanId},
        {"created_at", ScanAge::utcText(entry.createdAt)},
        {"mode", figures.mode.text},
        {"reclaimed", IndexTools::byteAmount(figures.reclaimedBytes)},
        {"succeeded_count", static_cast<std::int64_t>(entry.succeededItems.size())},
        {"failed_count", static_cast<std::int64_t>(entry.failedItems.size())},
        {"items", std::move(items)},
        {"failures", std::move(failures)},
        {"measured_freed_bytes", figures.measuredBytes ? JSONValue(*figures.measuredBytes) : JSONValue()},
        {"free_space_change", figures.measuredBytes ? JSONValue(figures.changeLine) : JSONValue()},
        {"in_trash_bytes", ledger ? JSONValue(ledger->inTrashBytes()) : JSONValue()},
        {"regrowth", regrowth ? JSONValue{{"bytes", regrowth->cameBackBytes},
                                          {"human", Format::bytes(regrowth->cameBackBytes)},
                                          {"since", ScanAge::utcText(regrowth->cleanedAt)},
                                          {"scan_id", reportScanId ? JSONValue(*reportScanId) : JSONValue()}}
                              : JSONValue()}};
}

}  // namespace

// The output schema describes "entries" only as an array of objects, so the description text is
// where a client learns what the members mean. A change to the row built in runRow needs the
// matching change here.
const ToolDefinition& ReclaimHistoryTool::staticDefinition() {
    static const ToolDefinition definition{
        "get_reclaim_history",
        "Reclaim history",
        "Recent reclaims the user ran from the Velmora app or CLI, newest first: when, which scan, mode "
        "(trash, permanent, the tool that cleaned every item such as npm, or trash + npm), bytes reclaimed "
        "(what each item freed: its planned size, or what its tool reported; items put back from the Trash "
        "count for nothing), items "
        "with how each left (moved to the Trash, put back from the Trash, deleted, or cleaned by its tool), "
        "failures, "
        "measured_freed_bytes (the boot volume's free space change "
        "measured before and after the run, null for runs before measuring began; items moved to the Trash "
        "free "
        "space only when it is emptied), free_space_change (that change in words: what the run is credited "
        "with, at most what it could free, and what changed while it ran, other programs included), "
        "in_trash_bytes, and regrowth (what came back at the cleaned paths "
        "since, "
        "measured by the newest scan; null when below 1 GB or 10% of what was cleaned).",
        Schema::object(JSONValue{{"limit", Schema::limitProperty(defaultLimit, maxLimit)},
                                 {"cursor", Schema::cursorProperty()}}),
        true,
        OutputSchema::object(
            JSONValue{{"entries", OutputSchema::array()}, {"next_cursor", OutputSchema::cursor()}},
            {"entries", "next_cursor"}),
        std::nullopt};
    return definition;
}

JSONValue ReclaimHistoryTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const std::int64_t offset = arguments.cursorOffset();
    const auto store = context.store();
    const std::int64_t end = offset + limit;
    // Asks for one run more than the page needs, to learn whether another page exists. With offset
    // 20 and limit 10 it requests 31 runs, lists those at index 20 to 29, and a 31st run makes the
    // next cursor stand for 30.
    const auto runs = context.query([&] { return SQLiteUndoLogStore(*store).recent(end + 1); });

    std::vector<UndoLogEntry> page;
    // An offset at or past the end of the runs leaves the page empty, which gives an empty
    // "entries" and a null cursor.
    for (std::int64_t i = offset; i < end && i < static_cast<std::int64_t>(runs.size()); ++i) {
        page.push_back(runs[static_cast<std::size_t>(i)]);
    }

    // The extras: a failure of either leaves its members null.
    std::map<std::string, ReclaimLedgerEntry> ledger;
    if (!page.empty()) {
        std::vector<std::string> planIds;
        // The ids are written in the same form as in the lookup further down. If the two differed,
        // no entry would be found and the extra members would turn null without an error.
        for (const auto& entry : page) planIds.push_back(upperCaseUUIDText(entry.planId));
        try {
            ledger = ReclaimLedgerStore::ledgerEntries(*context.store(), planIds);
        } catch (...) {
            ledger.clear();
        }
    }
    RegrowthReport report = RegrowthReport::empty();
    // Regrowth is looked up only when ledger entries were found, so a failed ledger read leaves
    // the regrowth members null as well.
    if (!ledger.empty()) {
        // Without a default scan there is nothing to measure against, and the empty report stays
        // in place.
        if (const auto scan = context.defaultScanOrNil()) {
            try {
                report = RegrowthStore::regrowthReport(*context.store(), *scan, regrowthLedgerLimit);
            } catch (...) {
                report = RegrowthReport::empty();
            }
        }
    }

    JSONValue rows = JSONValue::array();
    for (const auto& entry : page) {
        const std::string id = upperCaseUUIDText(entry.planId);
        const auto inLedger = ledger.find(id);
        const auto grew = report.byRun.find(id);
        // The row gets pointers into `ledger` and `report.byRun`; they hold because neither map
        // changes during the loop. A run missing from one map is passed as nullptr.
        rows.push_back(runRow(entry, inLedger == ledger.end() ? nullptr : &inLedger->second,
                              grew == report.byRun.end() ? nullptr : &grew->second, report.scanId));
    }
    // More runs alone do not give a cursor: the next offset must also be within Paging::maxOffset,
    // the highest value decode accepts. An end of 5000 still gets one, while 5010 gives null.
    const bool more = static_cast<std::int64_t>(runs.size()) > end;
    return JSONValue{{"entries", std::move(rows)},
                     {"next_cursor", more && end <= Paging::maxOffset ? JSONValue(Paging::encode(end)) : JSONValue()}};
}

}  // namespace velmora
