// Builds the ledger entry of a finished reclaim run from its outcome and its
// free-space measurement. Never fails: a missing Trash location or an
// unreadable Trash copy only leaves an item's file identity out.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "Action/ReclaimOutcome.hpp"
#include "Ledger/FreeSpaceMeasurement.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Model/Date.hpp"

namespace velmora {

struct ReclaimLedgerEntryBuilder {
    using FileID = std::function<std::optional<std::string>(const std::string& path)>;

    // `paths`, when given, restricts the counted item outcomes to those whose
    // plan item URL is in the set (an empty set counts none). `fileID` reads
    // the identity of a trashed item's copy in the Trash (fileIDText by default).
    static ReclaimLedgerEntry make(const std::string& planId, const ReclaimOutcome& outcome,
                                   const std::optional<std::set<std::string>>& paths,
                                   const std::optional<FreeSpaceMeasurement>& measurement, Date recordedAt,
                                   const FileID& fileID = {});

    // The absolute path of a plan item URL: the decoded path of a file URL,
    // the path part of any other URL ("docker://local/images" gives "/images"),
    // the text itself when it is no URL.
    static std::string pathOfURL(const std::string& url);
};

}  // namespace velmora
