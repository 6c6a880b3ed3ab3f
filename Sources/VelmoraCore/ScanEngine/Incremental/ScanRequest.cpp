/*
 * Converts a scan request to text and back by exact, case-sensitive match, so both functions must
 * spell the names alike.
 */
#include "ScanEngine/Incremental/ScanRequest.hpp"

namespace velmora {

std::string_view rawValue(ScanRequest request) {
    return request == ScanRequest::automatic ? "automatic" : "fullRescan";
}

std::optional<ScanRequest> scanRequestFromRaw(std::string_view raw) {
    if (raw == "automatic") return ScanRequest::automatic;
    if (raw == "fullRescan") return ScanRequest::fullRescan;
    return std::nullopt;
}

}  // namespace velmora
