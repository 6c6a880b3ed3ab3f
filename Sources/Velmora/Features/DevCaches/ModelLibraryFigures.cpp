// The model library panel's and rows' rules.
#include "Features/DevCaches/ModelLibraryFigures.hpp"

#include <algorithm>

#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora::ModelLibraryFigures {

// Works out tick sets and texts for the model library from the values passed in and keeps nothing
// between calls. The set edits return a new or changed copy, so a caller must store the result for
// it to count. A locked set built from the predicate can be handed to reviewPaths and keptIn,
// while toggled takes the answer for its one path as a flag. The text helpers stand apart from the
// sets and word one date, group, size or tool at a time.
Selection lockedPaths(const ModelLibrary& library,
                      const std::function<bool(const ModelLibraryEntry&)>& locked) {
    Selection out;
    for (const auto& entry : library.entries) {
        if (locked(entry)) out.insert(entry.path);
    }
    return out;
}

std::int64_t selectedBytes(const ModelLibrary& library, const Selection& selection) {
    std::int64_t total = 0;
    for (const auto& entry : library.entries) {
        if (selection.contains(entry.path)) total += entry.sizeBytes;
    }
    return total;
}

Selection reviewPaths(const Selection& selection, const Selection& locked) {
    Selection out;
    // Both ranges must be sorted the same way, which std::set ensures. {a, b, c} against locked
    // {b, d} gives {a, c}; the d that was not selected has no effect.
    std::set_difference(selection.begin(), selection.end(), locked.begin(), locked.end(),
                        std::inserter(out, out.end()));
    return out;
}

Selection toggled(Selection selection, const std::string& path, bool locked) {
    if (locked) return selection;
    // erase returns how many paths it removed, so 0 means the path was not ticked and has to be
    // added.
    if (!selection.erase(path)) selection.insert(path);
    return selection;
}

Selection keptIn(Selection selection, const ModelLibrary& library, const ModelDuplicateGroup& group,
                 ModelTool keeping, const Selection& locked) {
    // Unticking the whole group first lets the user change their mind about the tool to keep:
    // ticks from the earlier choice would otherwise stay beside the new ones. Done after the loop
    // below, it would wipe the new ticks.
    for (const auto& entry : group.entries) selection.erase(entry.path);
    for (const auto& path : library.keepOnePaths(group, keeping, locked)) selection.insert(path);
    return selection;
}

Selection pruned(const Selection& selection, const std::vector<DevCacheRecord>& rows) {
    Selection present;
    for (const auto& row : rows) present.insert(row.path);
    Selection out;
    for (const auto& path : selection) {
        if (present.contains(path)) out.insert(path);
    }
    return out;
}

std::string dateText(const std::optional<std::chrono::system_clock::time_point>& date,
                     const Calendar& calendar, std::string_view locale) {
    if (!date) return "-";
    const auto text = DateText::localized(std::chrono::time_point_cast<std::chrono::microseconds>(*date),
                                          "yMMMd", calendar, locale);
    // A date that formats to nothing gets the same dash as a missing one, so the column is not
    // left blank.
    return text.empty() ? std::string("-") : text;
}

std::string badgeLabel(const ModelLibraryEntry& entry, const ModelDuplicateGroup& group) {
    std::vector<std::string> names;
    for (const auto& copy : group.entries) {
        // Copies are skipped by tool, not by path, so a second copy in the entry's own tool is not
        // named. For an entry in A and copies in A, B, C, B the label lists B, C.
        if (copy.tool == entry.tool) continue;
        auto name = ModelTools::displayName(copy.tool);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return L10n::tr("Also in {}", joined);
}

std::string duplicatePill(std::int64_t duplicateBytes) {
    if (duplicateBytes < 1) return {};
    return L10n::tr("{} duplicate", ByteUnits::format(duplicateBytes, " "));
}

std::string keepTitle(ModelTool tool) {
    return L10n::tr("Keep in {}", ModelTools::displayName(tool));
}

std::string revealTitle(const PlatformWords& words) {
    // The words are adapted before the lookup, so the adapted sentence is the one looked up for
    // translation.
    return L10n::tr(words.adapt("Reveal in Finder"));
}

}  // namespace velmora::ModelLibraryFigures
