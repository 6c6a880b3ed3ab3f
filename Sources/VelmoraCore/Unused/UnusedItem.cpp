/*
 * Turns stored rows of unused_items into items and items into plan items. A read takes each row's
 * kind and safety from their stored names and its signals and action from JSON, and a row failing
 * at any of these is dropped while the rest are kept. The plan item is then built from the decoded
 * fields alone, without going back to the store.
 */
#include "Unused/UnusedItem.hpp"

#include <nlohmann/json.hpp>

namespace velmora {

namespace {

std::optional<UnusedVerdict> verdictFromRaw(std::string_view text) {
    if (text == "unused") return UnusedVerdict::unused;
    if (text == "active") return UnusedVerdict::active;
    if (text == "context") return UnusedVerdict::context;
    if (text == "blocker") return UnusedVerdict::blocker;
    return std::nullopt;
}

// The signals of a row; throws when the text is not a list of signals.
std::vector<UnusedItem::Signal> signalsFrom(const std::string& text) {
    // Text that is not JSON makes parse throw, which unusedItems catches for that row.
    const auto json = nlohmann::json::parse(text);
    if (!json.is_array()) throw std::invalid_argument("signals must be a list");
    std::vector<UnusedItem::Signal> signals;
    for (const auto& signal : json) {
        const auto verdict = signal.is_object() && signal.contains("verdict") && signal.at("verdict").is_string()
                                 ? verdictFromRaw(signal.at("verdict").get<std::string>())
                                 : std::nullopt;
        // One signal without a known verdict rejects the whole list, and with it the row. Skipping
        // just that signal could lose a blocker and make isBlocked() answer false.
        if (!verdict) throw std::invalid_argument("a signal needs a verdict");
        const auto detail = signal.find("detail");
        // The detail is optional: {"verdict":"active"} gives an active signal with an empty
        // sentence, as does a detail that is not a string.
        signals.push_back({*verdict, detail != signal.end() && detail->is_string() ? detail->get<std::string>() : ""});
    }
    return signals;
}

}  // namespace

// An item with no signals is not blocked.
bool UnusedItem::isBlocked() const {
    for (const auto& signal : signals) {
        if (signal.verdict == UnusedVerdict::blocker) return true;
    }
    return false;
}

std::string UnusedItem::displayURL(std::string_view path) { return ReclaimPlanItem::planURL(path); }

ReclaimPlanItem UnusedItem::planItem() const {
    const auto source = ReclaimSource::unused(std::string(rawValue(kind)), title);
    // Every action kind other than shell falls through to the directory removal below, so a new
    // kind needs its own branch here.
    if (suggestedAction.kind == UnusedAction::Kind::shell) {
        return {displayURL(path), allocSize, safety,
                CleanCommand::shellCommand(suggestedAction.executable, suggestedAction.args), source};
    }
    return {ReclaimPlanItem::fileURL(suggestedAction.path), allocSize, safety, CleanCommand::removeDirectory(),
            source};
}

std::vector<UnusedItem> UnusedItem::unusedItems(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT kind, path, title, allocSize, safety, actionJSON, signalsJSON FROM unused_items "
            "WHERE scanId = ? ORDER BY allocSize DESC, path ASC");
        st.bind(1, scanId);
        std::vector<UnusedItem> items;
        while (st.step()) {
            try {
                const auto kind = unusedKindFromRaw(st.columnText(0));
                const auto safety = reclaimSafetyFromRaw(st.columnText(4));
                if (!kind || !safety) continue;
                // The values follow the member order of UnusedItem, not the column order of the
                // query: kind is column 0 but the fourth member.
                items.push_back({st.columnText(1), st.columnText(2), st.columnInt64(3), *kind,
                                 signalsFrom(st.columnText(6)),
                                 UnusedAction::fromJSON(nlohmann::json::parse(st.columnText(5))), *safety});
            } catch (const std::exception&) {
                continue;  // a row that does not decode is left out
            }
        }
        return items;
    });
}

}  // namespace velmora
