// What a front end tells the user before it works on a scan named by its id:
// a scan that did not finish holds only part of what it covers, and a scan
// that was never classified has no categories, applications or developer
// caches yet, so its lists read as empty. The sentences are the same for the
// command line and the MCP tools.
#pragma once

#include <string>

#include "IndexStore/IndexStore.hpp"

namespace velmora {

struct ScanReadiness {
    // Whether the scan's `scans` row says it ended; a legacy scan without
    // such a row counts as finished. Throws readFailed.
    static bool isComplete(IndexStore& store, const std::string& scanId);
    // Whether every record of the scan has its category. Throws readFailed.
    static bool isClassified(IndexStore& store, const std::string& scanId);

    // "Scan <id> did not finish: …", one sentence.
    static std::string incompleteMessage(const std::string& scanId);
    // "Scan <id> has not been classified yet: …", naming the commands that do it.
    static std::string notClassifiedMessage(const std::string& scanId);
};

}  // namespace velmora
