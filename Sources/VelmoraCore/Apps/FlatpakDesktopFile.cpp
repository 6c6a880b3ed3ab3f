#include "Apps/FlatpakDesktopFile.hpp"

#include "Model/DesktopEntryText.hpp"
#include "Platform/RegularFileReading.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

std::optional<std::string> FlatpakDesktopFile::name(std::string_view text) {
    return DesktopEntryText::value(text, "Name");
}

std::optional<std::string> FlatpakDesktopFile::readName(const std::string& path) {
    const auto text = RegularFileReading::whole(path, maxBytes);
    if (!text) return std::nullopt;
    // The name is shown and stored as text: bytes that are not UTF-8 become U+FFFD.
    return name(decodeUTF8Replacing(*text));
}

}  // namespace velmora
