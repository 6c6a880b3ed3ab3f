// What a disk-watch event is about: used space that grew past the growth threshold within a day, or free
// space under the floor. Stored as its case name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class WatchEventKind {
    growth,
    lowFree,
};

inline constexpr std::array<WatchEventKind, 2> allWatchEventKinds{WatchEventKind::growth,
                                                                  WatchEventKind::lowFree};

std::string_view rawValue(WatchEventKind value);
// Exact match of a stored text; any other text gives nothing.
std::optional<WatchEventKind> watchEventKindFromRaw(std::string_view text);

}  // namespace velmora
