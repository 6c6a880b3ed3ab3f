// One entry of a scan as the incremental rescan sees it: enough to tell a
// vanished entry, a hard-linked file and a folder whose identity changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

struct IndexedEntry {
    std::string path;                        // as stored in scan_records.path
    std::vector<std::uint8_t> identifier;    // the file-system resource identifier
    long long linkCount = 0;
    bool isDirectory = false;

    bool operator==(const IndexedEntry&) const = default;
};

}  // namespace velmora
