// The title a reclaim item shows in the sheet, the outcome view and History:
// the detector's display name, the application's display name, the path's
// label or the unused item's label, every outside character written out as
// VisibleName does. A path or unused item whose label is its file's name
// shows that name from the path's own bytes: the label, kept as UTF-8 for
// the plan's JSON, holds U+FFFD for bytes of a name that are not UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Clones/DuplicateTempName.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/ReclaimSource.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/TextDecoding.hpp"

namespace velmora {

// A label that names a path, as shown: its visible form, where a label that
// ends with the path's name made UTF-8 for the plan's JSON ("dup\uFFFD.bin",
// "Duplicate of dup\uFFFD.bin") ends with that name's own bytes instead. A
// swap's leftover at its hidden name is named after the file it swaps
// ("Unfinished swap of dup\uFFFD.bin"), and so is its label.
inline std::string labelTitle(const std::string& label, std::string_view path) {
    std::string_view name = path.substr(path.rfind('/') + 1);
    const auto swapped = DuplicateTempName::realName(name);
    if (swapped) name = *swapped;
    const std::string made = decodeUTF8Replacing(name);
    if (name.empty() || made == name || !label.ends_with(made)) return VisibleName::of(label);
    return VisibleName::of(label.substr(0, label.size() - made.size()) + std::string(name));
}

// The path a plan item's label names: the kept copy of a duplicate, else
// the item's own file; none for an item that is no file.
inline std::optional<std::string> labelPath(const ReclaimPlanItem& item) {
    if (item.cleanCommand.kind == CleanCommand::Kind::duplicate) return item.cleanCommand.kept;
    return item.filePath();
}

inline std::string sourceTitle(const ReclaimSource& source) {
    switch (source.kind) {
        case ReclaimSource::Kind::devCache: return DevCacheDetectorCatalog::displayName(source.first);
        case ReclaimSource::Kind::appBundle:
        case ReclaimSource::Kind::unused: return VisibleName::of(source.second);
        case ReclaimSource::Kind::path: break;
    }
    return VisibleName::of(source.first);
}

inline std::string sourceTitle(const ReclaimPlanItem& item) {
    const auto path = labelPath(item);
    if (path && item.source.kind == ReclaimSource::Kind::path) return labelTitle(item.source.first, *path);
    if (path && item.source.kind == ReclaimSource::Kind::unused) return labelTitle(item.source.second, *path);
    return sourceTitle(item.source);
}

}  // namespace velmora
