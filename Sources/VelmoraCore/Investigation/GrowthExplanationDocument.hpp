// The one JSON document of a growth explanation, as stored on growth events:
// records as objects keyed by their field names in ascending order, enums as
// their stored names, absent optionals left out, whole-second UTC ISO 8601
// dates, compact UTF-8. Reading fails as a whole on any broken rule; then
// the stored explanation counts as absent and readers explain afresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DiskWatch/GrowthEvent.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Investigation/GrowthExplanation.hpp"

namespace velmora {

class GrowthExplanationDocument {
public:
    enum class DateForms {
        stored,         // ISO 8601 text, then seconds since 2001-01-01
        storedOrUnix,   // the same, then seconds since 1970-01-01 (the MCP tools)
    };

    // The document text; none when a text of the explanation is not valid
    // UTF-8 (it cannot be written exactly).
    static std::optional<std::string> encode(const GrowthExplanation& explanation);

    // The explanation of a stored document; none when the document breaks a
    // reading rule in every accepted date form.
    static std::optional<GrowthExplanation> decode(std::string_view text, DateForms forms = DateForms::stored);

    // The explanation stored on a growth event, summed for the event's size
    // now when it has grown since (GrowthExplainer::forEventSize); none when
    // it has none or it does not decode.
    static std::optional<GrowthExplanation> storedFor(const GrowthEvent& event, std::string_view home,
                                                      const std::string& timeZone,
                                                      DateForms forms = DateForms::stored);

    // Encodes and stores the document on the event. A document that cannot
    // be written stores nothing and leaves one log line; false then. Throws
    // IndexStoreError when the write fails.
    static bool store(IndexStore& store, std::int64_t eventId, const GrowthExplanation& explanation);
};

}  // namespace velmora
