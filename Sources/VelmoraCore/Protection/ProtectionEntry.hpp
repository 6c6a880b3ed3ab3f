// One path of the protection list and when the user added it.
#pragma once

#include <chrono>
#include <string>

namespace velmora {

struct ProtectionEntry {
    std::string path;  // as stored: normally the normalised form
    std::chrono::system_clock::time_point addedAt;

    bool operator==(const ProtectionEntry&) const = default;
};

}  // namespace velmora
