// Functions shared by the growth tools (growth_timeline, explain_growth,
// disk_watch_status), the disk-watch resource and the "explain_growth"
// prompt: the one JSON shape of a disk-watch event, of an explanation and of
// an attribution, the reading of the desktop application's disk-watch
// settings, and day parsing. None of them throws; only watchResource reads
// the index.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/timezone.h>

#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "Platform/UserDefaults.hpp"
#include "Protocol/JSONValue.hpp"

namespace velmora {

class ToolContext;

class GrowthTools {
public:
    using Date = std::chrono::system_clock::time_point;
    struct DayInterval {
        Date start;  // local midnight of the day
        Date end;    // local midnight of the next day (23 or 25 hours later on clock changes)
    };

    // "YYYY-MM-DD" naming a real day of the Gregorian calendar in the time zone.
    static std::optional<DayInterval> parseDay(std::string_view text, const icu::TimeZone& timeZone);

    // The text of the "explain_growth" prompt: the hand-off text for the event
    // (which wins) or the day, or the general text when neither can be used.
    static std::string promptText(const std::optional<std::string>& day, std::optional<std::int64_t> eventId);

    // The closing sentence of every growth and disk-watch note.
    static constexpr const char* closing =
        "Velmora never deletes from MCP. To plan a reclaim, call preview_reclaim with the selectors shown on "
        "reclaimable rows; the user reclaims from the Velmora app.";

    // {"id", "kind", "opened_at", "closed_at", "open", "attribution_state"},
    // then "delta", "threshold" and "since" (with a baseline) for growth, or
    // "free" and "limit" for low free space, and "headline" when asked for and
    // one is stored. Dates are local date-times.
    static JSONValue eventJSON(const GrowthEvent& event, bool withHeadline);
    // The non-empty "headline" text of the explanation saved with the event;
    // read on its own, so an explanation that no longer decodes still gives it.
    static std::optional<std::string> storedHeadline(const GrowthEvent& event);
    // The explanation saved with an event (ISO 8601 dates, seconds since 2001
    // or since 1970); none when it does not decode.
    static std::optional<GrowthExplanation> decodeExplanation(const std::optional<std::string>& json);
    // The explanation saved with an event, for the event's size now; none
    // when it has none or it does not decode.
    static std::optional<GrowthExplanation> storedExplanation(const GrowthEvent& event);
    // The eleven payload members of an explanation ("headline" ... "reclaimable").
    static JSONValue explanationFields(const GrowthExplanation& explanation);
    // The stored attribution with its first 15 rows and "row_count".
    static JSONValue attributionJSON(const GrowthAttribution& attribution);
    // A reclaimable row with the "preview_selector" preview_reclaim takes.
    static JSONValue reclaimableJSON(const GrowthReclaimable& row);

    // The store of the desktop application's disk-watch settings: the
    // context's own, else the user-defaults file when a reader in this
    // process can use it (a missing file is an empty store); none when the
    // file cannot be read.
    static std::optional<UserDefaults> watchDefaults(const ToolContext& context);
    // Whether any disk-watch or watch-rule key is stored.
    static bool hasStoredSettings(const UserDefaults& defaults);
    // "settings_source", "watch_mode", "notifications_enabled", "thresholds"
    // and "settings_note" as far as the settings can be read.
    static JSONValue settingsJSON(const std::optional<UserDefaults>& defaults, std::optional<std::int64_t> totalBytes);
    static JSONValue settingsJSON(const ToolContext& context, std::optional<std::int64_t> totalBytes);

    // `count` samples spread evenly over the list, the first and the last
    // among them; the list unchanged when count is below 2 or not below its size.
    static std::vector<VolumeSample> thin(const std::vector<VolumeSample>& samples, std::size_t count);

    // The body of the resource "velmora://disk/watch": up to 240 samples of
    // the last 30 days of the newest sample's volume, that sample and the
    // latest events; an "error" object when the index cannot be read.
    static JSONValue watchResource(const ToolContext& context, std::chrono::system_clock::time_point now);

    // The value to one decimal, halves away from zero.
    static double oneDecimal(double value);
};

}  // namespace velmora
