// Names and phrases of the file-type families.
#include "Query/FileTypeFamily.hpp"

#include "Model/L10n.hpp"

namespace velmora {

namespace {

struct FamilyNames {
    std::string_view raw;
    std::string_view display;
    std::string_view noun;
};

// The numeric value of FileTypeFamily is the index, so the rows must follow the order of the enum.
constexpr std::array<FamilyNames, 7> familyNames{{
    {"video", "Video", "video"},
    {"images", "Images", "images"},
    {"archives", "Archives", "archives"},
    {"diskImages", "Disk images", "disk images"},
    {"codeBuild", "Code and build", "code and build output"},
    {"databases", "Databases", "databases"},
    {"other", "Other", "other files"},
}};

}  // namespace

std::string_view FileTypeFamilies::rawValue(FileTypeFamily family) {
    return familyNames[static_cast<std::size_t>(family)].raw;
}

std::optional<FileTypeFamily> FileTypeFamilies::fromRaw(std::string_view text) {
    // Only raw names are compared: "diskImages" is found, the label "Disk images" is not.
    for (const auto family : allCases) {
        if (rawValue(family) == text) return family;
    }
    return std::nullopt;
}

std::string FileTypeFamilies::displayName(FileTypeFamily family) {
    // Passes through L10n::tr, so the text can change with the language; use the raw name for
    // storing or comparing.
    return L10n::tr(familyNames[static_cast<std::size_t>(family)].display);
}

// The view points into the constant table, so it stays valid for the whole run.
std::string_view FileTypeFamilies::noun(FileTypeFamily family) { return familyNames[static_cast<std::size_t>(family)].noun; }

}  // namespace velmora
