// The limits of incremental rescans that the program running the scan
// workflow chooses. VELMORA_INCREMENTAL=0 switches incremental rescans off.
#pragma once

#include "ChangeJournal/JournalBudget.hpp"

namespace velmora {

struct IncrementalOptions {
    double maxChangedFolderShare = 0.2;
    double maxRowShare = 0.2;
    long long minRowLimit = 50'000;
    long long maxRows = 600'000;
    double maxChainAge = 1'209'600;  // seconds: 14 days
    JournalBudget journalBudget{2'000'000, 20};
    bool enabled = enabledByDefault();

    bool operator==(const IncrementalOptions&) const = default;

    // False when VELMORA_INCREMENTAL is exactly "0", read now.
    static bool enabledByDefault();
    // The values the desktop application and the MCP server pass.
    static IncrementalOptions standard() { return {}; }
};

}  // namespace velmora
