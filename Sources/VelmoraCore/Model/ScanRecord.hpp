// One walked file-system entry of one scan: a row of `scan_records`. Every
// analysis of the index reads these rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/Date.hpp"

namespace velmora {

struct ScanRecord {
    std::optional<std::int64_t> id;                    // row id; absent until the row is inserted
    std::string path;                                  // absolute, no trailing slash
    std::vector<std::uint8_t> fileResourceIdentifier;  // equal for all hard links of one file
    std::int64_t size = 0;                             // logical bytes
    std::int64_t allocSize = 0;                        // allocated bytes
    std::int64_t linkCount = 0;                        // 0 when unknown
    bool mayShareBlocks = false;
    Date modifiedAt = distantPast();
    std::optional<Date> addedAt;
    bool isDirectory = false;
    bool isRegularFile = false;
    std::string scanId;
    std::optional<std::string> category;  // a Category raw value once classified
    std::optional<std::string> bundleId;
    std::optional<std::string> lensTags;  // reserved; carried along unchanged

    bool operator==(const ScanRecord&) const = default;
};

// Hash over all fields in table order; optional fields add a presence mark.
struct ScanRecordHash {
    std::size_t operator()(const ScanRecord& record) const noexcept;
};

// JSON coding with the field names as keys. Optional fields are written only
// when present; a missing or mistyped required key throws nlohmann's error.
// Dates use the index's stored text, the identifier base64.
void to_json(nlohmann::json& json, const ScanRecord& record);
void from_json(const nlohmann::json& json, ScanRecord& record);

}  // namespace velmora
