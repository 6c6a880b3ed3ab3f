// One item of an answer about unused things, condensed from a stored unused
// item: what it is, its size, its confidence and its newest unused signal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/UnusedDate.hpp"
#include "UnusedValues/UnusedConfidence.hpp"
#include "UnusedValues/UnusedItem.hpp"
#include "UnusedValues/UnusedKind.hpp"

namespace velmora {

struct UnusedAnswerRow {
    std::string path;
    std::string title;
    std::int64_t bytes = 0;
    UnusedKind kind = UnusedKind::staleDocument;
    UnusedConfidence confidence = UnusedConfidence::medium;
    std::optional<UnusedDate> lastSignalDate;  // the newest dated signal with the verdict unused
    std::int64_t signalCount = 0;              // signals with the verdict unused

    // The kind's raw value, "|", the path.
    std::string id() const;

    static UnusedAnswerRow from(const UnusedItem& item);

    bool operator==(const UnusedAnswerRow&) const = default;
};

}  // namespace velmora
