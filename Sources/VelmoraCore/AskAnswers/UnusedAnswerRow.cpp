/*
 * Condenses a stored item into a row by one pass over its signals.
 */
#include "AskAnswers/UnusedAnswerRow.hpp"

namespace velmora {

std::string UnusedAnswerRow::id() const { return std::string(rawValue(kind)) + "|" + path; }

UnusedAnswerRow UnusedAnswerRow::from(const UnusedItem& item) {
    UnusedAnswerRow row{item.path, item.title, item.allocSize, item.kind, item.confidence, std::nullopt, 0};
    for (const auto& signal : item.signals) {
        if (signal.verdict != UnusedVerdict::unused) continue;
        ++row.signalCount;
        // An undated unused signal is counted but leaves the date alone: two dated ones and one
        // undated give a count of 3 and the later date.
        if (signal.date && (!row.lastSignalDate || *signal.date > *row.lastSignalDate)) row.lastSignalDate = signal.date;
    }
    return row;
}

}  // namespace velmora
