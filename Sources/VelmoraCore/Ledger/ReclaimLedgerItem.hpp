// One plan item of a reclaim run as the ledger keeps it: what was planned, how
// it went (to the Trash or cleaned by a command), what of it still occupies
// the disk, and the identity of its copy in the Trash.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct ReclaimLedgerItem {
    enum class How { trashed, cleaned };

    std::string path;  // absolute
    std::int64_t plannedBytes = 0;
    std::optional<std::int64_t> remainingBytes;  // absent when the run did not measure it
    How how = How::trashed;
    // "<device>:<inode>" in decimal of the item's copy in the Trash.
    std::optional<std::string> fileID;

    // plannedBytes minus remainingBytes, never below 0; absent when not measured.
    std::optional<std::int64_t> removedBytes() const;

    static std::string_view rawValue(How how) { return how == How::trashed ? "trashed" : "cleaned"; }

    // The stored object: "fileID" (when present), "how", "path" (as WirePath
    // writes it: a path that is not UTF-8 as its file URL), "plannedBytes",
    // "remainingBytes" (when present).
    nlohmann::json toJSON() const;
    // Needs "path", "plannedBytes" and "how" ("trashed" or "cleaned"); the
    // two others are optional. Throws std::invalid_argument otherwise.
    static ReclaimLedgerItem fromJSON(const nlohmann::json& json);

    bool operator==(const ReclaimLedgerItem&) const = default;
};

}  // namespace velmora
