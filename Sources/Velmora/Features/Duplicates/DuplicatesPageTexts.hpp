// What the Duplicates page writes around its list: the header's info, the
// hero's totals, the progress card, the groups line, the selection bar's
// counts, the left-out sheet's lines and the unfinished swaps card's rows.
// Pure values; the views draw them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateLeftover.hpp"
#include "Duplicates/DuplicatePlan.hpp"
#include "Duplicates/DuplicateSearchProgress.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"
#include "Features/Duplicates/DuplicateStays.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora::DuplicatesPageTexts {

std::string headerInfo(const PlatformWords& words = PlatformWords::system());

struct Hero {
    std::int64_t now = 0;
    std::int64_t later = 0;
    std::string canFree;    // now as bytes
    std::string laterLine;  // empty below 1 byte
    std::string laterHelp;
    std::string savingsHelp;
    std::string files;      // grouped
    std::string groups;     // grouped
    std::string groupWord;  // " group" / " groups"
    std::string cloneSaved;  // empty below 1 byte
    std::string cloneHelp;
};
// Every group counted with its stored choice, else its default one; the
// files that stay are not counted.
Hero hero(const DuplicateSearchResult& result, const std::map<std::string, DuplicateChoice>& choices,
          const PlatformWords& words = PlatformWords::system(), const DuplicateStays& stays = {});

struct Progress {
    std::string title;
    std::string loaderLabel;
    std::string counter;  // hashing with a total only
    double fraction = 0;
    bool known = false;  // a report came
};
Progress progress(const std::optional<DuplicateSearchProgress>& progress);
// The filled capsule's width: the track's share, never below 6.
double barWidth(double fraction, double trackWidth);

// "1 group", "1,234 groups".
std::string groupsLine(std::int64_t groups);
// "· 2 copies in 1 group".
std::string selectionCounts(std::int64_t files, std::int64_t groups);
std::string leftOutCount(std::size_t count);
// "Quit Slack, Code and search again."; empty without a holder.
std::string holdersLine(const std::vector<DuplicatePlan::Refusal>& refusals);

struct LeftOutRow {
    std::string name;
    std::string folder;  // "~" for the home folder
    std::string path;
    std::string reason;
};
std::vector<LeftOutRow> leftOutRows(const std::vector<DuplicatePlan::Refusal>& refusals, const std::string& home);

struct SwapRow {
    std::string name;
    std::string folder;      // of the real place
    std::string hiddenPath;  // the folder's tooltip: the swap file's path, every character written out
    std::string label;
    std::string button;
    std::string help;
};
SwapRow swapRow(const DuplicateLeftover& leftover, const std::string& home);
std::string swapsParagraph(const PlatformWords& words = PlatformWords::system());

}  // namespace velmora::DuplicatesPageTexts
