// The change-history mark of a scan, taken before the scan reads anything:
// the history's current event id and, per root, the id of the history that
// covers it ("" when there is none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ChangeJournal/FileEventHistory.hpp"

namespace velmora {

struct FSEventsCursor {
    std::uint64_t fsEventId = 0;
    std::vector<std::string> volumeUUIDs;

    bool operator==(const FSEventsCursor&) const = default;

    static FSEventsCursor capture(const std::vector<std::string>& roots, FileEventHistory& history);
};

}  // namespace velmora
