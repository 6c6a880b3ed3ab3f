// What one duplicate group's header row shows for the group's current
// choice: the facts line, the clone pill, the bytes column and its tooltip,
// and the mode menu's label. Pure values; the row draws them.
#pragma once

#include <cstdint>
#include <string>

#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateGroup.hpp"
#include "Features/Duplicates/DuplicateStays.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

struct DuplicateGroupFigures {
    std::int64_t now = 0;    // what the other copies hold alone
    std::int64_t later = 0;  // what comes free only once local snapshots thin
    std::string facts;       // "<n> files · <size> each"
    std::int64_t cloneFiles = 0;  // files of the group's clone sets; no pill at 0
    std::string clonePill;        // "<n> already clones"
    std::string bytesText;        // now as bytes
    bool bytesDim = false;        // now below 1
    std::string bytesLine;        // "frees", or "+<later> later"
    std::string freesHelp;
    // The mode menu's label.
    std::string modeSymbol;
    std::string modeWord;
    std::string modeTooltip;
    std::string modeAccessibility;
    bool cloneAllowed = false;

    static constexpr const char* clonePillHelp = "These files share their blocks on disk, so they count as one copy.";

    // The bytes leave out the files that stay (`stays`).
    static DuplicateGroupFigures of(const DuplicateGroup& group, const DuplicateChoice& choice, bool cloneAllowed,
                                    const PlatformWords& words = PlatformWords::system(),
                                    const DuplicateStays& stays = {});
};

}  // namespace velmora
