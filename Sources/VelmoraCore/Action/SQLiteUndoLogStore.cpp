#include "Action/SQLiteUndoLogStore.hpp"

#include <nlohmann/json.hpp>

#include "Action/JSONArrays.hpp"
#include "Action/UndoLogRowStore.hpp"
#include "Model/UUIDText.hpp"
#include "Platform/RandomUUID.hpp"

namespace velmora {

namespace {

using nlohmann::json;

constexpr std::string_view kInterrupted = "interrupted";
// A killed run whose record the next program settled against the disk: it
// still did not get to its end.
constexpr std::string_view kSettled = "settled";
// A plan whose question was not answered yes: it never ran.

template <class T>
std::string arrayText(const std::vector<T>& values) {
    return toJSONArray(values).dump(-1, ' ', false, json::error_handler_t::strict);
}

// The list in the text; empty when the text or one element does not decode.
template <class T>
std::vector<T> listFrom(const std::string& text) {
    try {
        return fromJSONArray<T>(json::parse(text), "the list");
    } catch (const std::exception&) {
        return {};
    }
}

// Item URL to bytes; empty when the text does not decode.
std::map<std::string, int64_t> freedFrom(const std::string& text) {
    std::map<std::string, int64_t> freed;
    try {
        const auto object = json::parse(text);
        if (!object.is_object()) return {};
        for (const auto& [key, value] : object.items()) {
            if (value.is_number_integer()) freed[key] = value.get<int64_t>();
        }
    } catch (const std::exception&) {
        return {};
    }
    return freed;
}

}  // namespace

UndoLogRow SQLiteUndoLogStore::row(const UndoLogEntry& entry) {
    UndoLogRow row;
    row.planId = upperCaseUUIDText(entry.planId);
    row.scanId = entry.scanId;
    row.createdAt = std::chrono::time_point_cast<std::chrono::microseconds>(entry.createdAt);
    row.mode = std::string(rawValue(entry.mode));
    row.succeededItemsJSON = arrayText(entry.succeededItems);
    row.failedItemsJSON = arrayText(entry.failedItems);
    row.trashURLsJSON = json(entry.trashURLs).dump(-1, ' ', false, json::error_handler_t::strict);
    if (!entry.worktreeRemovals.empty()) row.worktreeJSON = arrayText(entry.worktreeRemovals);
    if (entry.interrupted) row.state = std::string(kInterrupted);
    if (!entry.freedBytes.empty()) row.freedJSON = json(entry.freedBytes).dump();
    return row;
}

UndoLogEntry SQLiteUndoLogStore::entry(const UndoLogRow& row) {
    UndoLogEntry entry;
    entry.id = row.id;
    entry.planId = isUUIDText(row.planId) ? upperCaseUUIDText(row.planId) : randomUUIDText();
    entry.scanId = row.scanId;
    entry.createdAt = std::chrono::time_point_cast<std::chrono::system_clock::duration>(row.createdAt);
    entry.mode = row.mode == "permanent" ? ReclaimMode::permanent : ReclaimMode::trash;
    entry.succeededItems = listFrom<ReclaimPlanItem>(row.succeededItemsJSON);
    entry.failedItems = listFrom<ReclaimItemFailure>(row.failedItemsJSON);
    try {
        const auto urls = json::parse(row.trashURLsJSON);
        if (urls.is_object()) {
            for (const auto& [key, value] : urls.items()) {
                if (value.is_string() && ReclaimPlanItem::isURLText(key) &&
                    ReclaimPlanItem::isURLText(value.get_ref<const std::string&>())) {
                    entry.trashURLs[key] = value.get<std::string>();
                }
            }
        }
    } catch (const std::exception&) {
        entry.trashURLs.clear();
    }
    if (row.worktreeJSON) entry.worktreeRemovals = listFrom<WorktreeRemovalRecord>(*row.worktreeJSON);
    if (row.freedJSON) entry.freedBytes = freedFrom(*row.freedJSON);
    // Any state but the end of the run (NULL) reads as not finished.
    entry.interrupted = row.state.has_value();
    if (!row.steps.empty()) withSteps(entry, row.steps);
    // The engine names the items in flight in one wording; a deletion's reads as one.
    for (auto& failure : entry.failedItems) {
        if (UndoLogEntry::isInterruptedItemDescription(failure.errorDescription))
            failure.errorDescription = UndoLogEntry::interruptedItemDescription(entry.mode);
    }
    return entry;
}

void SQLiteUndoLogStore::withSteps(UndoLogEntry& entry, const std::vector<std::string>& steps) {
    // The row names the item its run began with; the steps name the later ones.
    std::erase_if(entry.failedItems, [](const ReclaimItemFailure& failure) {
        return UndoLogEntry::isInterruptedItemDescription(failure.errorDescription);
    });
    std::vector<ReclaimPlanItem> inFlight;
    std::map<std::string, std::string> places;
    for (const auto& text : steps) {
        try {
            const UndoLogStep step = UndoLogStep::fromJSON(json::parse(text));
            step.addTo(entry);
            inFlight = step.inFlight();
            places = step.movingPlaces();
        } catch (const std::exception&) {
            // A damaged step reads as nothing; the others still count.
        }
    }
    for (auto& item : inFlight) {
        // An item that may have moved keeps the place it was going to, so
        // that it can be put back from there if it is there.
        if (const auto place = places.find(item.path); place != places.end())
            entry.trashURLs[item.path] = place->second;
        entry.failedItems.push_back(
            {std::move(item), UndoLogEntry::interruptedItemDescription(entry.mode), true});
    }
}

void SQLiteUndoLogStore::record(const UndoLogEntry& entry) {
    UndoLogRow stored = row(entry);
    UndoLogRowStore::write(store_, stored);
}

void SQLiteUndoLogStore::save(const UndoLogEntry& entry) {
    UndoLogRow stored = row(entry);
    UndoLogRowStore::writeReplacingPlan(store_, stored);
}

void SQLiteUndoLogStore::saveStep(const std::string& planId, const UndoLogStep& step,
                                  const std::function<UndoLogEntry()>&) {
    UndoLogRowStore::appendSteps(store_, upperCaseUUIDText(planId), {stepText(step)}, false);
}

void SQLiteUndoLogStore::saveStepsDurably(const std::string& planId, const std::vector<UndoLogStep>& steps,
                                          const std::function<UndoLogEntry()>&) {
    std::vector<std::string> texts;
    for (const auto& step : steps) texts.push_back(stepText(step));
    UndoLogRowStore::appendSteps(store_, upperCaseUUIDText(planId), texts, true);
}

std::string SQLiteUndoLogStore::stepText(const UndoLogStep& step) {
    return step.toJSON().dump(-1, ' ', false, json::error_handler_t::strict);
}

std::vector<UndoLogEntry> SQLiteUndoLogStore::unfinished(const std::string& scanId) {
    std::vector<UndoLogEntry> entries;
    for (const auto& stored : UndoLogRowStore::unfinishedRows(store_, scanId))
        entries.push_back(entry(stored));
    return entries;
}

std::vector<UndoLogEntry> SQLiteUndoLogStore::killed() {
    std::vector<UndoLogEntry> entries;
    for (const auto& stored : UndoLogRowStore::rowsInState(store_, std::string(kInterrupted))) {
        // A run that ended as stopped has its whole record: nothing of it is in flight.
        UndoLogEntry run = entry(stored);
        if (!stored.steps.empty() || !run.mayHaveMoved().empty()) entries.push_back(std::move(run));
    }
    return entries;
}

void SQLiteUndoLogStore::saveSettled(const UndoLogEntry& entry) {
    UndoLogRow stored = row(entry);
    stored.state = std::string(kSettled);
    UndoLogRowStore::writeReplacingPlan(store_, stored);
}

std::vector<UndoLogEntry> SQLiteUndoLogStore::recent(int64_t limit) {
    std::vector<UndoLogEntry> entries;
    for (const auto& stored : UndoLogRowStore::recentUndoRows(store_, limit))
        entries.push_back(entry(stored));
    return entries;
}

}  // namespace velmora
