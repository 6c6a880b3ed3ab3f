// The kind of a large-file row: a single file's kind from its extension, or a
// folded application bundle or media library (listed for information only).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace velmora {

class LargeFileKind {
public:
    enum Value { video, diskImage, archive, app, library, other };
    static constexpr std::array<Value, 6> allCases{video, diskImage, archive, app, library, other};

    constexpr LargeFileKind(Value value) : value_(value) {}  // NOLINT: a kind is its case
    constexpr operator Value() const { return value_; }      // NOLINT: switch and compare on the case

    // "video", "diskImage", "archive", "app", "library", "other".
    std::string_view rawValue() const;
    static std::optional<LargeFileKind> fromRaw(std::string_view raw);

    // Plural, for the kind filter ("Videos"), and singular, for one row ("Video").
    std::string label() const;
    std::string shortLabel() const;
    // Apps and libraries are shown but never picked for a reclaim.
    constexpr bool isListOnly() const { return value_ == app || value_ == library; }

    // video, diskImage, archive or other, from the last extension of the
    // last path component, lower-cased. Never app or library.
    static LargeFileKind classify(std::string_view path);

    // The extension sets of the three file kinds (lower case, without the
    // dot), built once; the Ask filter kinds list them too.
    using ExtensionSet = std::unordered_set<std::string_view>;
    static const ExtensionSet& videoExtensions();
    static const ExtensionSet& diskImageExtensions();
    static const ExtensionSet& archiveExtensions();

    // Lower-case extensions without the dot.
    static bool isVideoExtension(std::string_view lowered);
    static bool isDiskImageExtension(std::string_view lowered);
    static bool isArchiveExtension(std::string_view lowered);

private:
    Value value_;
};

}  // namespace velmora
