// The text of a freedesktop.org desktop file (a key file): the value of one
// key of its first [Desktop Entry] group, with the key file's escapes (\s,
// \n, \t, \r, \\) undone. Localised keys ("Name[de]") are other keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

namespace DesktopEntryText {

// The largest desktop file read: real ones are a few kilobytes.
inline constexpr std::size_t maxFileBytes = 1024 * 1024;

// Nothing when the group has no such key or an empty one.
std::optional<std::string> value(std::string_view text, std::string_view key);

}  // namespace DesktopEntryText

}  // namespace velmora
