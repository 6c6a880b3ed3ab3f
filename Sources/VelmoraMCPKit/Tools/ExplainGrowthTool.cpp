/*
 * Explains growth for one of two subjects: a recorded disk watch event or a local calendar day.
 * The entry point checks that exactly one was given and hands over to the matching method. The
 * event path prefers an explanation saved with the event, and otherwise computes one from the
 * event's attribution rows and a scan, returning early with a note when either is lacking. The day
 * path always computes from a scan. Both start from a payload of fixed fields and merge the
 * explanation's fields into it, so the order of merging and assigning decides which value stays.
 */
#include "Tools/ExplainGrowthTool.hpp"

#include <memory>

#include "DateRange/DateRangeQueries.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "Investigation/GrowthIndexExplainer.hpp"
#include "Ledger/ReclaimTrashMoves.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/LocalDateText.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

constexpr std::int64_t maxEventId = 2147483647;
// Serves two cases: neither argument given, and a day that is blank after trimming.
constexpr const char* pickOne = "Pass event_id or day (YYYY-MM-DD)";

RPCError invalidGrowthArgument(std::string message) { return RPCError(RPCError::invalidParams, std::move(message)); }

std::string stateSentence(AttributionState state) {
    // There is no default label, so a compiler can warn when a new state is added without a
    // sentence.
    switch (state) {
        case AttributionState::pending: return "Attribution is still pending.";
        case AttributionState::partial: return "Attribution is partial: some of the growth is not accounted for.";
        case AttributionState::complete: return "Attribution is complete.";
        case AttributionState::unavailable: return "Attribution is unavailable for this event.";
    }
    // Reached only by a value outside the four enumerators; without it the function could run off
    // its end without returning a string.
    return "Attribution is unavailable for this event.";
}

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    // Blank text has to leave here, because substr throws when its start is npos.
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    // For two blanks, "2031-03-09" and a tab, first is 2 and last is 11, so 10 characters are
    // kept. Only blanks and tabs are cut; a line break stays and is left to the day parser.
    return text.substr(first, last - first + 1);
}

// Existing keys are overwritten. That is how the null headline and empty facts of the event
// payload give way to real ones, and why a caller that needs its own value to win must assign it
// after the merge.
void merge(JSONValue& payload, const JSONValue& fields) {
    for (const auto& [key, value] : fields.items()) payload[key] = value;
}

// Picks the end of the event's span by preference: its latest sample, then its closing time, then
// its opening. The last case lets an event with neither still have an end.
Date subjectEnd(const GrowthEvent& event) {
    if (event.latest) return event.latest->takenAt;
    if (event.closedAt) return *event.closedAt;
    return event.openedAt;
}

}  // namespace

const ToolDefinition& ExplainGrowthTool::staticDefinition() {
    // The input schema can only say in words that event_id and day exclude each other; run
    // enforces it. The output schema expects just four keys, because the early returns for events
    // leave out fields such as total, groups and items.
    static const ToolDefinition definition{
        "explain_growth",
        "Explain growth",
        "Why disk space grew, deterministically: pass event_id (a disk watch growth event from growth_timeline or "
        "disk_watch_status) or day (YYYY-MM-DD, local time, the files added that day). Returns a headline, short "
        "facts, the folders that grew with labels, what inside is reclaimable according to Velmora's detectors and "
        "Unused engine with each row's safety tier and a preview_selector for preview_reclaim, and the bytes nothing "
        "explains. For events it also returns the stored attribution rows and their state (pending, partial, "
        "complete, unavailable). Labels and tiers come from curated tables and detectors, never from a model. This "
        "NEVER deletes anything; preview_reclaim is the way to plan, and the user reclaims from the app.",
        Schema::object(JSONValue{
            {"event_id", JSONValue{{"type", "integer"},
                                   {"minimum", 1},
                                   {"description", "Disk watch growth event id. Give this or day, not both."}}},
            {"day", JSONValue{{"type", "string"},
                              {"pattern", "^[0-9]{4}-[0-9]{2}-[0-9]{2}$"},
                              {"description", "Local calendar day, YYYY-MM-DD. Give this or event_id, not both."}}},
            {"scan_id", Schema::scanIdProperty()}}),
        true,
        OutputSchema::object(
            JSONValue{{"subject", OutputSchema::object()},
                      {"state", JSONValue{{"type", "string"},
                                          {"enum", JSONValue::array({"pending", "partial", "complete", "unavailable"})}}},
                      {"scan_id", OutputSchema::nullableString()},
                      {"event", OutputSchema::nullableObject()},
                      {"headline", OutputSchema::nullableString()},
                      {"facts", OutputSchema::stringArray()},
                      {"total", OutputSchema::object()},
                      {"explained", OutputSchema::object()},
                      {"unexplained", OutputSchema::object()},
                      {"groups", OutputSchema::array()},
                      {"items", OutputSchema::array()},
                      {"reclaimable", OutputSchema::object()},
                      {"attribution", OutputSchema::nullableObject()},
                      {"explanation_source",
                       JSONValue{{"type", "string"}, {"enum", JSONValue::array({"stored", "computed", "none"})}}},
                      {"note", OutputSchema::string()}},
            {"subject", "state", "explanation_source", "note"}),
        std::nullopt};
    return definition;
}

JSONValue ExplainGrowthTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    // Only presence is tested here. The number itself is read and bounded further down, once it is
    // known that no day was given.
    const bool wantsEvent = arguments.value("event_id") != nullptr;
    const auto day = arguments.string("day");
    if (day) {
        const std::string text = trimmed(*day);
        // Checked before the text is looked at, so even a blank day next to an event_id is
        // refused.
        if (wantsEvent) throw invalidGrowthArgument("Pass either event_id or day, not both");
        if (text.empty()) throw invalidGrowthArgument(pickOne);
        // ICU hands over ownership of the zone it creates, so the pointer holds it until the call
        // ends, also when one of the throws below is taken.
        const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
        const auto interval = GrowthTools::parseDay(text, *zone);
        if (!interval) throw invalidGrowthArgument("day must be a real calendar date in the form YYYY-MM-DD");
        // The trimmed text is passed on, so the payload repeats the day without surrounding
        // blanks.
        return explainDay(text, *interval, arguments.string("scan_id"), context);
    }
    if (wantsEvent) {
        // The input schema states the minimum only; the upper bound comes in here.
        const std::int64_t id = arguments.limit("event_id", 1, maxEventId);
        return explainEvent(id, arguments.string("scan_id"), context);
    }
    throw invalidGrowthArgument(pickOne);
}

JSONValue ExplainGrowthTool::explainEvent(std::int64_t id, const std::optional<std::string>& scanId,
                                          const ToolContext& context) {
    const auto store = context.store();
    const auto event = context.query([&] { return DiskWatchStore::growthEvent(*store, id); });
    if (!event) {
        // A well-formed id that matches nothing is a ToolFailure, unlike the malformed arguments
        // in run, which are reported as invalid parameters. The text points to the tools that list
        // valid ids.
        throw ToolFailure("No disk watch event " + std::to_string(id) +
                          ". Call disk_watch_status for open events or growth_timeline for events in a date range.");
    }
    const auto attribution = event->attribution();
    // The rows as the app's strip lists them: without what Velmora's own
    // reclaims moved into the Trash since the compared scan.
    const auto listed = attribution ? std::optional<GrowthAttribution>(context.query([&] {
        // Only moves between the compared scan's indexing and the attribution's computation are
        // asked for. The adjusted copy feeds the attribution field alone; the items explained
        // further down come from the rows as stored.
        return ReclaimTrashMoves::read(*store, attribution->indexedAt, attribution->computedAt)
            .settingAside(*attribution);
    }))
                                    : std::nullopt;
    // Every return below shares these fields, and each path adds its own note. The source stays
    // "none" and scan_id stays null until a path replaces them. The span starts at the baseline
    // sample, or at the opening when there is no baseline.
    JSONValue payload{
        {"subject", JSONValue{{"kind", "growth_event"},
                              {"event_id", event->id},
                              {"event_kind", std::string(rawValue(event->kind))},
                              {"start", LocalDateText::iso(event->baseline ? event->baseline->takenAt
                                                                           : event->openedAt)},
                              {"end", LocalDateText::iso(subjectEnd(*event))}}},
        {"state", std::string(rawValue(event->attributionState))},
        {"scan_id", nullptr},
        {"event", GrowthTools::eventJSON(*event, true)},
        {"attribution", listed ? GrowthTools::attributionJSON(*listed) : JSONValue()},
        {"headline", nullptr},
        {"facts", JSONValue::array()},
        {"explanation_source", "none"}};
    const std::string state = stateSentence(event->attributionState);

    // Handled before anything else because this kind has no growth to attribute; a saved
    // explanation or attribution rows are not consulted for it.
    if (event->kind == WatchEventKind::lowFree) {
        payload["note"] = std::string("A low free space event records that free space fell below the limit; it has no "
                                      "growth attribution. Use growth_timeline for what arrived recently. ") +
                          GrowthTools::closing;
        return payload;
    }
    // A saved explanation ends the search: no scan is resolved, so a scan_id passed by the caller
    // has no effect on this path.
    if (const auto saved = GrowthTools::storedExplanation(*event)) {
        merge(payload, GrowthTools::explanationFields(*saved));
        payload["explanation_source"] = "stored";
        payload["note"] = "Explanation saved with the event. " + state + " " + GrowthTools::closing;
        return payload;
    }

    std::vector<GrowthItem> items;
    if (attribution) {
        for (const auto& row : attribution->rows) {
            // Only rows that grew can explain growth. Of rows with +500, 0 and -200 bytes, just
            // the first becomes an item.
            if (row.deltaBytes > 0) items.push_back(GrowthItem{row.path, row.deltaBytes, std::string(rawValue(row.source))});
        }
    }
    // Covers an event without attribution as well as one whose rows all shrank or stood still. The
    // state sentence in the note helps tell a pending event from a finished one.
    if (items.empty()) {
        payload["note"] = "No attribution rows yet. " + state +
                          " Check again later, or call growth_timeline for the days around " +
                          LocalDateText::iso(event->openedAt) + ". " + GrowthTools::closing;
        return payload;
    }
    // A scan named by the caller goes through resolveScan, while the default may be absent without
    // failing the call, because the stored attribution rows are still worth returning.
    const auto scan = scanId ? std::optional<ScanSummary>(context.resolveScan(scanId)) : context.defaultScanOrNil();
    if (!scan) {
        payload["note"] = std::string("The attribution rows are listed, but no complete scan exists to label them with "
                                      "detectors. Run a scan, then call explain_growth again. ") +
                          GrowthTools::closing;
        return payload;
    }
    const auto subject = GrowthSubject::event(*event, attribution);
    const auto explanation = context.query([&] {
        // The items come only from attribution rows, so attribution is set whenever this point is
        // reached. The snapshot count is handed to the explainer next to the items, not as one of
        // them.
        return GrowthIndexExplainer::explainGrowth(*context.store(), scan->scanId, items, subject, HomeFolder::path(),
                                                   attribution ? attribution->localSnapshotCount : std::nullopt);
    });
    merge(payload, GrowthTools::explanationFields(explanation));
    // Assigned after the merge, so the scan used here and the "computed" source stand over
    // whatever the merged fields held.
    payload["scan_id"] = scan->scanId;
    payload["explanation_source"] = "computed";
    payload["note"] = "Computed from the event's attribution rows and scan " + scan->scanId +
                      "; reclaimable rows reflect that scan. " + state + " " + GrowthTools::closing;
    return payload;
}

JSONValue ExplainGrowthTool::explainDay(const std::string& day, const GrowthTools::DayInterval& interval,
                                        const std::optional<std::string>& scanId, const ToolContext& context) {
    // Unlike an event, a day has no stored rows to fall back on, so nothing can be answered
    // without a scan.
    const auto scan = context.resolveScan(scanId);
    const auto store = context.store();
    const DateInterval span{std::chrono::time_point_cast<std::chrono::microseconds>(interval.start),
                            std::chrono::time_point_cast<std::chrono::microseconds>(interval.end)};
    // Set inside the query and read after it, where it decides both date_field and field_note.
    // Those must name the field that was really used.
    bool added = true;
    const auto explanation = context.query([&] {
        // The field is chosen once for the whole scan, so one answer never mixes added and
        // modified dates.
        added = DateRangeQueries::hasAddedDates(*store, scan.scanId);
        return GrowthIndexExplainer::explainPeriod(*store, scan.scanId, span,
                                                   added ? FileDateField::added : FileDateField::modified,
                                                   std::nullopt, HomeFolder::path(), std::nullopt);
    });
    // The state is fixed at "complete": it describes event attribution, and a day has none that
    // could be pending or partial.
    JSONValue payload{{"subject", JSONValue{{"kind", "day"},
                                            {"day", day},
                                            {"start", LocalDateText::iso(span.start)},
                                            {"end", LocalDateText::iso(span.end)},
                                            {"date_field", added ? "added" : "modified"}}},
                      {"state", "complete"},
                      {"scan_id", scan.scanId},
                      {"event", nullptr},
                      {"attribution", nullptr},
                      {"explanation_source", "computed"},
                      {"note", "Files dated " + day + " in scan " + scan.scanId + ", folded to folders. " +
                                   GrowthTools::closing}};
    // Here the merge comes last, so an explanation field with the same key as one above would
    // replace it.
    merge(payload, GrowthTools::explanationFields(explanation));
    // The key exists only when modification dates stood in; its absence means the scan has added
    // dates.
    if (!added) {
        payload["field_note"] = "This scan has no Date Added data, so modification dates were used. Rescan to get "
                                "Date Added.";
    }
    return payload;
}

}  // namespace velmora
