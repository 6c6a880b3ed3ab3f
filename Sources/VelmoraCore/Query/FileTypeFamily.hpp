// The file-type families of a folder investigation's type mix, in their fixed
// order (video first, other last); stored under their case names.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class FileTypeFamily { video, images, archives, diskImages, codeBuild, databases, other };

struct FileTypeFamilies {
    static constexpr std::array<FileTypeFamily, 7> allCases{
        FileTypeFamily::video,     FileTypeFamily::images,    FileTypeFamily::archives, FileTypeFamily::diskImages,
        FileTypeFamily::codeBuild, FileTypeFamily::databases, FileTypeFamily::other};

    static std::string_view rawValue(FileTypeFamily family);
    static std::optional<FileTypeFamily> fromRaw(std::string_view text);
    // The label shown to people, in the current language ("Disk images").
    static std::string displayName(FileTypeFamily family);
    // The fixed English phrase used inside sentences ("code and build output").
    static std::string_view noun(FileTypeFamily family);
};

}  // namespace velmora
