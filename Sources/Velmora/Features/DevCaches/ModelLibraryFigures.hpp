// The model library panel's and rows' rules over a built library and the
// page's selection of ticked paths: which entries are locked, what the
// selection weighs and what its review hands over, the date column, the
// duplicate badge's label and its "Keep in" edit, and the selection pruned
// to the rows a probe looked at. Pure.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Model/DevCacheRecord.hpp"
#include "ModelLibrary/ModelLibrary.hpp"

namespace velmora {
class Calendar;
struct PlatformWords;
}  // namespace velmora

namespace velmora::ModelLibraryFigures {

using Selection = std::set<std::string>;

// The paths of the entries the predicate locks.
Selection lockedPaths(const ModelLibrary& library,
                      const std::function<bool(const ModelLibraryEntry&)>& locked);
// The sizes of the entries whose path is selected; a path of no entry adds nothing.
std::int64_t selectedBytes(const ModelLibrary& library, const Selection& selection);
// What the review hands over: the selection without the locked paths.
Selection reviewPaths(const Selection& selection, const Selection& locked);
// The selection with the entry's path toggled; a locked entry changes nothing.
Selection toggled(Selection selection, const std::string& path, bool locked);
// "Keep in <tool>": the group's paths unticked, then the copies the keep-one
// rule lets go ticked; ticks outside the group stay.
Selection keptIn(Selection selection, const ModelLibrary& library, const ModelDuplicateGroup& group,
                 ModelTool keeping, const Selection& locked);
// The selection without the paths that are no row's path.
Selection pruned(const Selection& selection, const std::vector<DevCacheRecord>& rows);

// "-" without a date; else year, abbreviated month and day in the locale's order.
std::string dateText(const std::optional<std::chrono::system_clock::time_point>& date,
                     const Calendar& calendar, std::string_view locale);
// "Also in " and the other tools' names of the group, in the copies' order, each once.
std::string badgeLabel(const ModelLibraryEntry& entry, const ModelDuplicateGroup& group);
// "<bytes> duplicate", or nothing below one byte.
std::string duplicatePill(std::int64_t duplicateBytes);
// "Keep in <tool name>".
std::string keepTitle(ModelTool tool);
// The reveal button's help in the words' system ("Reveal in Finder" in macOS words).
std::string revealTitle(const PlatformWords& words);

}  // namespace velmora::ModelLibraryFigures
