// One well-known place where new disk space usually lands. Identity: label.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct GrowthHotFolder {
    std::string label;
    std::vector<std::string> patterns;
    // A generic container whose real owner a path signature tells better.
    bool isGeneric = false;
    // Appended to a signature's owner when a signature wins over this row.
    std::optional<std::string> ownerSuffix;

    const std::string& id() const { return label; }
    bool operator==(const GrowthHotFolder&) const = default;
};

}  // namespace velmora
