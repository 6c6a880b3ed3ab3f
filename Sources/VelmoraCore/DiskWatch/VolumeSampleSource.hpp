// What triggered a free-space sample; stored under its case name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class VolumeSampleSource {
    launch,   // the disk watch started
    timer,    // the periodic sample
    wake,     // the computer woke from sleep
    scanEnd,  // a scan ended (the sample carries its scan id)
    debug,    // made up for demonstration; no sampling path sets it
};

inline constexpr std::array<VolumeSampleSource, 5> allVolumeSampleSources{
    VolumeSampleSource::launch, VolumeSampleSource::timer, VolumeSampleSource::wake,
    VolumeSampleSource::scanEnd, VolumeSampleSource::debug};

std::string_view rawValue(VolumeSampleSource source);
// Exact match of a stored name; any other text gives nothing.
std::optional<VolumeSampleSource> volumeSampleSourceFromRaw(std::string_view text);

}  // namespace velmora
