// The typed answer the on-device model writes about why one folder is its
// size: one short summary, generated under this schema.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace velmora {

struct FolderSizeSummary {
    std::string summary;

    // The generation schema: its description and the one property.
    static nlohmann::ordered_json schema();
    // The answer from generated content; throws OnDeviceModelError
    // (decodingFailure) when "summary" is missing or not a string.
    static FolderSizeSummary fromGenerated(const nlohmann::json& content);
    nlohmann::json generated() const;
};

}  // namespace velmora
