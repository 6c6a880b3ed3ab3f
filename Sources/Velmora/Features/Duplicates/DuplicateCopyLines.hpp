// The opened part of a duplicate group: one line per file of every copy (the
// keep button or the clone link, the path, the kept pill, the age, the bytes
// only that copy holds, the labels of its buttons), then what happens when
// the plan runs. Pure values for the copies list to draw.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateGroup.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct DuplicateCopyLine {
    std::string copyId;
    std::string path;
    std::string displayPath;  // "~" for the home folder
    std::string name;
    std::int64_t allocSize = 0;
    bool first = false;  // the copy's first file: its keep button; else the clone link
    bool kept = false;   // of the kept copy
    std::string keepSymbol;   // first only
    std::string keepTooltip;  // "Kept" / "Keep this copy"
    bool keptPill = false;
    std::string age;  // empty without a date
    std::string ageTooltip;
    bool showsBytes = false;  // first file of a copy that goes
    std::string bytesText;    // "Stays" for a copy in a local model store
    bool bytesDim = false;
    std::string bytesTooltip;
    std::string quickLookLabel;
    std::string revealTooltip;
    std::string revealLabel;

    static constexpr const char* linkTooltip = "A clone of the file above: same blocks on disk";
};

struct DuplicateCopyLines {
    std::vector<DuplicateCopyLine> lines;
    std::optional<std::string> backups;  // clone mode only
    std::string then;

    static DuplicateCopyLines of(const DuplicateGroup& group, const DuplicateChoice& choice, const std::string& home,
                                 std::chrono::system_clock::time_point now,
                                 const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
