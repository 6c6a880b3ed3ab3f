// The two lists of the protection list: paths never reclaimed and paths
// left out of scans.
#pragma once

#include <array>
#include <string_view>

namespace velmora {

enum class ProtectionKind { protected_, skipped };

inline constexpr std::array<ProtectionKind, 2> kAllProtectionKinds{ProtectionKind::protected_,
                                                                   ProtectionKind::skipped};

inline constexpr std::string_view rawValue(ProtectionKind kind) {
    return kind == ProtectionKind::skipped ? "skipped" : "protected";
}

}  // namespace velmora
