// What the caller of a scan asked for: let the workflow patch an earlier scan
// when it can, or walk everything again.
#pragma once

#include <optional>
#include <string_view>

namespace velmora {

enum class ScanRequest { automatic, fullRescan };

// "automatic" / "fullRescan", and back; any other text gives nothing.
std::string_view rawValue(ScanRequest request);
std::optional<ScanRequest> scanRequestFromRaw(std::string_view raw);

}  // namespace velmora
