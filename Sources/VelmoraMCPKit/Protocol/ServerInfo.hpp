// The server's identity and the protocol versions it speaks.
#pragma once

#include <array>
#include <string_view>

#include "BuildVersion.hpp"

namespace velmora::ServerInfo {

inline constexpr std::string_view name = "velmora";
inline constexpr std::string_view title = "Velmora";
// The build's one version (the project version).
inline constexpr std::string_view version = BuildVersion::text;

// Newest first; the fallback of "initialize" is the older one.
inline constexpr std::array<std::string_view, 2> supportedVersions = {"2026-07-28", "2025-11-25"};
inline constexpr std::string_view modernVersion = "2026-07-28";
inline constexpr std::string_view fallbackVersion = "2025-11-25";

}  // namespace velmora::ServerInfo
