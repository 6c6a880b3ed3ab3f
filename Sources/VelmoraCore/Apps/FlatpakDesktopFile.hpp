// The name a Flatpak application's exported desktop file gives it: the
// default, unlocalised "Name" key of the file's [Desktop Entry] group
// ("Name[de]" and the like are other keys). The file is a link into the
// application's deployment, so the read follows links, but takes only a
// regular file of at most `maxBytes`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Model/DesktopEntryText.hpp"

namespace velmora {

struct FlatpakDesktopFile {
    static constexpr std::size_t maxBytes = DesktopEntryText::maxFileBytes;

    // The value with its escapes (\s, \n, \t, \r, \\) undone; nothing when
    // the group has no Name key or an empty one.
    static std::optional<std::string> name(std::string_view text);
    // name() of the file, read as UTF-8 (bad bytes replaced); nothing when
    // it cannot be read.
    static std::optional<std::string> readName(const std::string& path);
};

}  // namespace velmora
