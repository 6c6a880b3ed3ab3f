/*
 * Sorts file paths into kinds by extension and gives each kind its raw name and its translated
 * labels. classify lower-cases the last extension and asks three sets in turn, each built on its
 * first use. fromRaw inverts rawValue by trying each case, so the two cannot drift apart.
 */
#include "LargeFiles/LargeFileKind.hpp"

#include <algorithm>
#include <unordered_set>

#include "Model/L10n.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {

namespace {

using ExtensionSet = LargeFileKind::ExtensionSet;

const ExtensionSet& videoSet() {
    // The keys are views of string literals, which live as long as the program; a view of a
    // temporary string would dangle here.
    static const ExtensionSet set{"mov", "mp4",  "m4v", "mkv", "avi",  "webm",  "mpg",
                                  "mpeg", "wmv", "flv", "mts", "m2ts", "prores"};
    return set;
}

// Installers count here, not as archives.
const ExtensionSet& diskImageSet() {
    static const ExtensionSet set{"dmg", "iso", "img", "pkg", "mpkg", "xip", "sparseimage", "cdr", "toast"};
    return set;
}

const ExtensionSet& archiveSet() {
    // Only the last extension is looked up, so "gz" is what catches a.tar.gz.
    static const ExtensionSet set{"zip", "tar", "gz", "tgz", "bz2", "tbz", "xz", "7z", "rar", "zst", "lzma", "cpio"};
    return set;
}

}  // namespace

std::string_view LargeFileKind::rawValue() const {
    switch (value_) {
        case video:
            return "video";
        case diskImage:
            return "diskImage";
        case archive:
            return "archive";
        case app:
            return "app";
        case library:
            return "library";
        case other:
            break;
    }
    return "other";
}

std::optional<LargeFileKind> LargeFileKind::fromRaw(std::string_view raw) {
    for (const auto kind : allCases) {
        // The match is exact and case-sensitive: "diskImage" is found, "diskimage" gives nothing.
        if (LargeFileKind(kind).rawValue() == raw) return LargeFileKind(kind);
    }
    return std::nullopt;
}

std::string LargeFileKind::label() const {
    switch (value_) {
        case video:
            return L10n::tr("Videos");
        case diskImage:
            return L10n::tr("Disk images and installers");
        case archive:
            return L10n::tr("Archives");
        case app:
            return L10n::tr("Apps");
        case library:
            return L10n::tr("Libraries");
        case other:
            break;
    }
    return L10n::tr("Other");
}

std::string LargeFileKind::shortLabel() const {
    switch (value_) {
        case video:
            return L10n::tr("Video");
        case diskImage:
            return L10n::tr("Disk image");
        case archive:
            return L10n::tr("Archive");
        case app:
            return L10n::tr("App");
        case library:
            return L10n::tr("Library");
        case other:
            break;
    }
    return L10n::tr("File");
}

const ExtensionSet& LargeFileKind::videoExtensions() { return videoSet(); }
const ExtensionSet& LargeFileKind::diskImageExtensions() { return diskImageSet(); }
const ExtensionSet& LargeFileKind::archiveExtensions() { return archiveSet(); }

bool LargeFileKind::isVideoExtension(std::string_view ext) { return videoExtensions().contains(ext); }
bool LargeFileKind::isDiskImageExtension(std::string_view ext) { return diskImageExtensions().contains(ext); }
bool LargeFileKind::isArchiveExtension(std::string_view ext) { return archiveExtensions().contains(ext); }

LargeFileKind LargeFileKind::classify(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return other;
    const auto slash = path.rfind('/');
    // The last dot must belong to the last component: in /a.b/file the slash at 4 lies after the
    // dot at 2, so that dot is a folder's. A path without a slash also ends as other.
    if (slash == std::string_view::npos || slash > dot) return other;
    // Lower-casing comes first because the sets hold lower-case keys: /a/Film.MOV gives mov and so
    // video. A trailing dot gives an empty extension, which no set holds.
    const std::string ext = UnicodeText::lowered(path.substr(dot + 1));
    if (isVideoExtension(ext)) return video;
    if (isDiskImageExtension(ext)) return diskImage;
    if (isArchiveExtension(ext)) return archive;
    return other;
}

}  // namespace velmora
