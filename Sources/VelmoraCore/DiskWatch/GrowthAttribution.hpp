// Where one growth event's bytes went: the folders that grew, largest first,
// with the state that says how complete the list is and, when the event
// history could not be used, why. Stored as JSON on the event with sorted
// keys and ISO 8601 dates of whole seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ChangeJournal/JournalReplayReport.hpp"
#include "DiskWatch/AttributionFallbackReason.hpp"
#include "DiskWatch/AttributionState.hpp"
#include "DiskWatch/GrowthAttributionRow.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct GrowthAttribution {
    AttributionState state = AttributionState::pending;
    std::vector<GrowthAttributionRow> rows;
    std::int64_t eventDeltaBytes = 0;
    std::int64_t attributedBytes = 0;  // the rows' deltaBytes added up
    Date computedAt{};
    std::optional<JournalReplayReport> journal;  // whenever a replay ran
    std::optional<AttributionFallbackReason>
        fallbackReason;  // absent exactly when rows come from the history
    std::optional<std::int64_t> localSnapshotCount;
    std::optional<std::string> indexScanId;
    std::optional<Date> indexedAt;

    GrowthAttribution() = default;
    // attributedBytes is the sum of the rows' deltaBytes (wrapping, never trapping).
    GrowthAttribution(AttributionState state, std::vector<GrowthAttributionRow> rows,
                      std::int64_t eventDeltaBytes, Date computedAt,
                      std::optional<JournalReplayReport> journal = std::nullopt,
                      std::optional<AttributionFallbackReason> fallbackReason = std::nullopt,
                      std::optional<std::int64_t> localSnapshotCount = std::nullopt,
                      std::optional<std::string> indexScanId = std::nullopt,
                      std::optional<Date> indexedAt = std::nullopt);

    bool operator==(const GrowthAttribution&) const = default;

    // The saved event id of the volume can never be replayed from again.
    bool discardCursor() const;

    // The stored JSON object: sorted keys everywhere, optional keys only when
    // present. Throws nlohmann::json::exception when a text is not valid UTF-8.
    nlohmann::json toJSON() const;
    // Throws nlohmann::json::exception (or std::invalid_argument for an
    // unknown state, reason or source text, or a bad date) when the object is
    // not an attribution.
    static GrowthAttribution fromJSON(const nlohmann::json& object);

    // The stored text; absent when it cannot be written (text that is not
    // valid UTF-8).
    std::optional<std::string> jsonString() const;
    // Absent when the text is not readable as an attribution.
    static std::optional<GrowthAttribution> decode(std::string_view text);

    // Dates of the stored form: "2025-01-02T03:04:05Z" (UTC, whole seconds).
    static std::string isoDateText(Date date);
    static std::optional<Date> isoDate(std::string_view text);
};

}  // namespace velmora
