// Turns the desktop-search record of one path into evidence: at most one
// usage signal (never opened, last opened long ago, opened recently) and at
// most one origin signal (where the file came from). Pure functions; every
// signal's source is "Spotlight" in the words of the running system.
#pragma once

#include <cstdint>
#include <optional>

#include "Model/PlatformWords.hpp"
#include "Platform/SpotlightReading.hpp"
#include "Unused/UnusedContext.hpp"
#include "UnusedValues/UnusedSignal.hpp"

namespace velmora::SpotlightSignal {

std::optional<UnusedSignal> usage(const std::optional<SpotlightInfo>& info, std::int64_t notOpenedDays,
                                  const UnusedContext& context,
                                  const PlatformWords& words = PlatformWords::system());

std::optional<UnusedSignal> whereFrom(const std::optional<SpotlightInfo>& info,
                                      const PlatformWords& words = PlatformWords::system());

}  // namespace velmora::SpotlightSignal
