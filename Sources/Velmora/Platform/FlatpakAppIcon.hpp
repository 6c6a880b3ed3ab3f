// The icon a Flatpak application exports, as a file: looked up by the
// application id in the hicolor themes of each installation (the one the
// installation exports, then the application's own export folder). A
// scalable icon wins; else the smallest bitmap size at least as large as
// asked for, else the largest there is. Each call reads the folders anew.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "Platform/FlatpakInstallations.hpp"

namespace velmora::FlatpakAppIcon {

// The icon file for drawing at `pixels` pixels; none for an id that is no
// application id or an application that exports no icon.
std::optional<std::filesystem::path> file(const FlatpakInstallations& places, std::string_view id, int pixels);

}  // namespace velmora::FlatpakAppIcon
