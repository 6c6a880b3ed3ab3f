/*
 * Turns one step of a run into JSON for the undo log, reads it back, and folds it into an
 * UndoLogEntry. Writing leaves out what is not set and reading takes a missing key as not set, so
 * both sides must use the same key names. addTo() carries over only how an item ended; items that
 * may still be on the move come from inFlight() and movingPlaces().
 */
#include "Action/UndoLogStep.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace velmora {

namespace {

using nlohmann::json;

template <class T>
std::optional<T> member(const json& object, const char* key) {
    // Only a missing key counts as not set: a key that holds null is still handed to T::fromJSON.
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    return T::fromJSON(*it);
}

}  // namespace

json UndoLogStep::toJSON() const {
    json object = json::object();
    if (succeeded) object["succeeded"] = succeeded->toJSON();
    if (failed) object["failed"] = failed->toJSON();
    if (trashURL) object["trashURL"] = *trashURL;
    if (worktree) object["worktree"] = worktree->toJSON();
    if (freedBytes) object["freedBytes"] = *freedBytes;
    if (next) object["next"] = next->toJSON();
    // An empty list gets no key, and reading a missing key leaves the list empty.
    if (!moving.empty()) {
        json items = json::array();
        for (const auto& item : moving) items.push_back(item.toJSON());
        object["moving"] = std::move(items);
    }
    if (!movingTo.empty()) object["movingTo"] = movingTo;
    return object;
}

UndoLogStep UndoLogStep::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a step must be an object");
    UndoLogStep step;
    step.succeeded = member<ReclaimPlanItem>(value, "succeeded");
    step.failed = member<ReclaimItemFailure>(value, "failed");
    // A value that is not a string makes get() throw nlohmann's own type error, not
    // std::invalid_argument.
    if (const auto url = value.find("trashURL"); url != value.end()) step.trashURL = url->get<std::string>();
    step.worktree = member<WorktreeRemovalRecord>(value, "worktree");
    if (const auto freed = value.find("freedBytes"); freed != value.end())
        step.freedBytes = freed->get<int64_t>();
    step.next = member<ReclaimPlanItem>(value, "next");
    if (const auto moving = value.find("moving"); moving != value.end()) {
        if (!moving->is_array()) throw std::invalid_argument("moving must be a list");
        for (const auto& item : *moving) step.moving.push_back(ReclaimPlanItem::fromJSON(item));
    }
    if (const auto places = value.find("movingTo"); places != value.end()) {
        if (!places->is_array()) throw std::invalid_argument("movingTo must be a list");
        for (const auto& place : *places) step.movingTo.push_back(place.get<std::string>());
    }
    return step;
}

void UndoLogStep::addTo(UndoLogEntry& entry) const {
    // The Trash URL and the freed size are keyed by this item's path; a step with neither a
    // succeeded nor a failed item drops both.
    const ReclaimPlanItem* item = succeeded ? &*succeeded : failed ? &failed->item : nullptr;
    if (succeeded) entry.succeededItems.push_back(*succeeded);
    if (failed) entry.failedItems.push_back(*failed);
    if (item && trashURL) entry.trashURLs[item->path] = *trashURL;
    if (worktree) entry.worktreeRemovals.push_back(*worktree);
    if (item && freedBytes) entry.freedBytes[item->path] = *freedBytes;
}

std::map<std::string, std::string> UndoLogStep::movingPlaces() const {
    std::map<std::string, std::string> places;
    // Pairs the lists by index and stops at the shorter: three items with one place give at most
    // one pair. An empty place is skipped.
    for (std::size_t i = 0; i < moving.size() && i < movingTo.size(); ++i) {
        if (!movingTo[i].empty()) places[moving[i].path] = movingTo[i];
    }
    return places;
}

std::vector<ReclaimPlanItem> UndoLogStep::inFlight() const {
    std::vector<ReclaimPlanItem> items = moving;
    if (next) items.push_back(*next);
    return items;
}

}  // namespace velmora
