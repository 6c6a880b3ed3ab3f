// The extra names of hard-linked files that a scan recorded once: rows of
// `scan_hardlinks` (scan id, path, file resource identifier).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "IndexStore/IndexStore.hpp"

namespace velmora {

class ScanHardLinks {
public:
    using Pair = std::pair<std::string, std::vector<std::uint8_t>>;

    // Inserts one row per pair, in order, in one write transaction; refused
    // (writeFailed carrying CancellationError) for an abandoned scan. An
    // empty list does nothing.
    static void writeHardLinkDuplicates(IndexStore& store, const std::string& scanId,
                                        const std::vector<Pair>& pairs);

    // Whether the scan recorded the path as a further name of a hard-linked
    // file (its bytes belong to the name the scan recorded first). Throws
    // readFailed.
    static bool isExtraName(IndexStore& store, const std::string& scanId, const std::string& path);
    // The further names the scan recorded at or below the path, each with
    // its file's identifier. Throws readFailed.
    static std::vector<Pair> namesUnder(IndexStore& store, const std::string& scanId,
                                        const std::string& path);
};

}  // namespace velmora
