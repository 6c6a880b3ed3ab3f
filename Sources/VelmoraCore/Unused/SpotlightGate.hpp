// Fetches the desktop-search records of one batch of paths and decides
// whether they can be trusted: with indexing off for the volume no record is
// used, and a batch of ten or more paths of which none is indexed gets a note
// that says why nothing was marked as never opened. On a system without a
// desktop search every path of a batch is passed over, and any batch with a
// path gets the note that says so. The notes name the search facility in the
// words of the running system ("Desktop search" here).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Model/PlatformWords.hpp"
#include "Platform/SpotlightReading.hpp"
#include "Unused/UnusedContext.hpp"
#include "Unused/UnusedSourceNote.hpp"

namespace velmora::SpotlightGate {

// Batches smaller than this never get the "no usage records" note of a
// system that has a desktop search.
inline constexpr std::size_t noteMinimumPaths = 10;

struct Result {
    std::map<std::string, SpotlightInfo> info;
    std::optional<UnusedSourceNote> note;
};

// `volumeOf` is a path on the volume whose indexing state decides; `what`
// names the paths in the note ("files in Downloads").
Result read(const std::vector<std::string>& paths, const std::string& volumeOf, const std::string& what,
            const UnusedContext& context, const PlatformWords& words = PlatformWords::system());

}  // namespace velmora::SpotlightGate
