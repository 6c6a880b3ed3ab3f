// The "Since previous scan" card's rules: the rows each column shows, the one
// scale of both columns, the signed sizes (U+2212 before a shrink, "+" from
// 0 up), the earlier scan's name, the header texts and a row's folder name.
#pragma once

#include <string>
#include <vector>

#include "Platform/Calendar.hpp"
#include "StorageMap/TreeDiff.hpp"

namespace velmora {

namespace ScanDiffRules {

inline constexpr std::size_t shownRows = 6;

std::vector<TreeDiffRow> shown(const std::vector<TreeDiffRow>& rows);
// The largest change among the shown rows of both columns, at least 1.
double scale(const TreeDiff& diff);
std::string signedSize(std::int64_t delta);
// "previous" without the earlier scan's date, else "May 3".
std::string thenText(const TreeDiff& diff, const Calendar& calendar, const std::string& locale);
// "−2.10 GB vs previous" and the header's paragraph.
std::string subtitle(const TreeDiff& diff, const Calendar& calendar, const std::string& locale);
std::string info(const TreeDiff& diff, const Calendar& calendar, const std::string& locale);
// A column's text without rows: "Nothing grew." ("Nothing shrank."), or,
// when the change no row lists went that way (files directly inside a
// folder the diff went into, changes under the floor), what it holds:
// "+3.15 MB is in changes not listed.", so that the total agrees.
std::string emptyText(const TreeDiff& diff, bool grew);
// What the grown folders set aside, named as Velmora's reclaim's; empty
// when nothing was.
std::string reclaimNote(const TreeDiff& diff);
// "/" for the root, else the last component.
std::string folderName(const std::string& path);

}  // namespace ScanDiffRules

}  // namespace velmora
