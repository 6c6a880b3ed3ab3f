// What the filter results card draws of the filter search, decided here and
// handed to QML as one map: the header's totals or "Files" and its loader,
// the chips and unused words, the status lines, the gap-fill offer, the
// visible rows with their opened-date ages, the "Show N more" button, the
// empty line, the footer with the picked total and the refusals, and the
// "How filters work" paragraphs. Texts that name the Mac take their words
// from `words`. Pure, GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QVariantMap>

#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterParse.hpp"
#include "Ask/AskFilterResult.hpp"
#include "DateRange/FileDateField.hpp"
#include "LargeFiles/LargeFileRow.hpp"
#include "LargeFiles/LargeFilesPlan.hpp"
#include "LargeFiles/LargeFilesSelection.hpp"
#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class AskFiltersModel;

// The model's fields the card reads, as values.
struct AskFilterCardState {
    struct Opened {
        std::optional<Date> date;
        bool never = false;
    };

    std::optional<AskFilterParse> parse;
    std::vector<AskFilterChip> activeChips;
    std::optional<AskFilterResult> result;
    std::vector<LargeFileRow> rows;
    bool isLoading = false;
    bool failed = false;
    bool stopped = false;
    bool aiRunning = false;
    std::optional<std::string> aiError;
    int visibleCount = 25;
    LargeFilesSelection selection;
    std::vector<LargeFilesPlan::Refusal> skipped;
    std::int64_t maxBytes = 0;
    FileDateField dateField = FileDateField::added;
    bool hasOpenedChip = false;
    // Whether a desktop search records when files were opened: without one
    // (Linux) an opened filter matches nothing, and no text says it was read.
    bool desktopSearch = false;
    std::function<std::optional<Opened>(const std::string& path)> lastOpened;
    // Why a row's path is never reclaimed (the application state's answer),
    // or nothing; such a row is listed but cannot be picked.
    std::function<std::optional<std::string>(const std::string& path)> neverReclaimed;

    static AskFilterCardState of(const AskFiltersModel& model);
};

namespace AskFilterCardRules {

// "in 1 file", "in 1,234 files".
std::string countText(std::int64_t count);
// Why an opened filter matches nothing where no desktop search records opening.
std::string noDesktopSearchLine();
// The refusal pill's tooltip: one "name: reason" line per refusal.
std::string skippedHelp(const std::vector<LargeFilesPlan::Refusal>& skipped);
// What the implicit size floor hid from the last search ("The Over 100 MB
// chip was added, not asked for: ..."), or nothing when it hid no file.
std::string floorLine(const AskFilterCardState& state);
std::string emptyLine(const AskFilterCardState& state, const PlatformWords& words = PlatformWords::system());
std::vector<std::string> infoParagraphs(const AskFilterCardState& state,
                                        const PlatformWords& words = PlatformWords::system());
bool showsGapFill(const AskFilterCardState& state, bool canFillGaps);

// Every value of the card; see AskFilterResultsCard.qml for the keys.
QVariantMap card(const AskFilterCardState& state, bool canFillGaps, Date now, const Calendar& calendar,
                 const std::string& locale, const std::string& home,
                 const PlatformWords& words = PlatformWords::system());

}  // namespace AskFilterCardRules

}  // namespace velmora
