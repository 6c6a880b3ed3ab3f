// Value formatting of the tool payloads.
#pragma once

#include <cstdint>
#include <string>

#include "Action/PlanTier.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora::Format {

// Decimal units with two decimals: "999 B", "1.00 KB", "1000.00 KB", "1.50 GB",
// up to PB however large.
std::string bytes(std::int64_t n);

// One sentence saying what cleaning a location does, in the system's words
// (`words`; a clone is an APFS clone on a Mac only).
std::string cleanCommand(const CleanCommand& command, const PlatformWords& words = PlatformWords::system());

// A plan's tier as the tools send it: "auto", "requires_confirmation",
// "requires_consequence_warning".
std::string tier(PlanTier tier);

}  // namespace velmora::Format
