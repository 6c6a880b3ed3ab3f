// The texts of the Large Files page, decided here and handed to QML as plain
// strings: the filter menus' values and items, the totals line, the
// show-more button, the empty list's line, the folder menu's candidates and
// the selection bar's summary and refusal list. Pure, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LargeFiles/LargeFilesFilter.hpp"
#include "LargeFiles/LargeFilesPlan.hpp"

namespace velmora::LargeFilesTexts {

// "500 MB+" (the menu's value) and "500 MB or more" (its item).
std::string sizeValue(LargeFileMinSize size);
std::string sizeItem(LargeFileMinSize size);
// "Added" or "Modified": the age menu's title follows the date field.
std::string ageTitle(FileDateField field);
// "Any age", else the age's label with "Older than " turned into "Over ".
std::string ageValue(LargeFileAge age);
// "All types" or the kind's label.
std::string kindValue(const std::optional<LargeFileKind>& kind);
// "Everywhere", or the folder's display name: its last component, "/" for the root.
std::string scopeLabel(const LargeFilesScope& scope);
std::string displayName(const std::string& path);
// The home folder's Downloads, Desktop, Documents, Movies, Videos, Pictures,
// Music and Developer, in this order, each only when something exists there.
std::vector<std::string> homeFolders(const std::string& home);

// "in 120 files", and ", the largest 500" once the list is full.
std::string totalsCount(std::int64_t rows);
// "Show 50 more" (at most a hundred); empty when nothing is hidden.
std::string showMore(std::int64_t hidden);
// The line of a list without rows that is not loading.
std::string emptyLine(const LargeFilesFilter& filter, bool failed);

// "· 3 selected".
std::string selectedCount(std::int64_t count);
// "2 skipped".
std::string skippedCount(std::int64_t count);
// One line "name: reason" per refusal, in order, joined by line feeds.
std::string refusalHelp(const std::vector<LargeFilesPlan::Refusal>& refused);
// Why "Review & reclaim" is off once the review skipped every pick, with the
// reason itself when all share one.
std::string nothingToReview(const std::vector<LargeFilesPlan::Refusal>& refused);

}  // namespace velmora::LargeFilesTexts
