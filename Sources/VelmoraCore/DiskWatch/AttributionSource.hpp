// How a folder became a candidate of a growth attribution: file-system events fell into it, it is one of the
// usual places where growth lands, or it is a developer-tool cache the last scan found. Stored as its case
// name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class AttributionSource {
    journal,
    hotFolder,
    devCache,
};

inline constexpr std::array<AttributionSource, 3> allAttributionSources{
    AttributionSource::journal, AttributionSource::hotFolder, AttributionSource::devCache};

std::string_view rawValue(AttributionSource value);
// Exact match of a stored text; any other text gives nothing.
std::optional<AttributionSource> attributionSourceFromRaw(std::string_view text);

}  // namespace velmora
