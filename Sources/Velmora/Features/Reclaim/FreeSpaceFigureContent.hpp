// What the free-space figure of a reclaim shows: the settled gain as the
// file manager counts it (none while it settles), its colour, the tooltip with the before and after
// figures, whether free space is still settling, and whether an info button
// explains a shortfall beyond the Trash (its headline and one styled
// paragraph per reason, with the guide link where a reason has one). Also
// the Trash note's line and the regrowth pill's texts. Pure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Ledger/FreeSpaceMeasurement.hpp"
#include "Ledger/SpaceShortfall.hpp"
#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

class Calendar;

struct FreeSpaceFigureContent {
    // Gains above this read as a success.
    static constexpr std::int64_t okGainBytes = 100'000'000;

    struct Paragraph {
        // Escaped text with <b> runs for Text.StyledText.
        std::string styled;
        std::string linkText;
        std::string linkURL;  // an https address of the product's site, or empty
        bool operator==(const Paragraph&) const = default;
    };

    // "Free space" beside a rise, "Free space fell" beside the size of a fall,
    // "Free space changed by" beside a rise that is not the run's alone.
    std::string label;
    std::string gainText;
    // After the figure of a rise not the run's alone: "while it ran, other programs included".
    std::string note;
    std::string tone;  // fg3, warnText, okText or fg
    std::string tooltip;
    bool settling = false;
    std::string settlingHelp;
    bool explains = false;
    std::string headline;
    std::vector<Paragraph> paragraphs;

    // `stillInTrashBytes`: what of the run the Trash still holds, when the
    // caller knows; a shortfall of the Trash alone is explained here only
    // when the Trash no longer holds it (no Trash note says it then).
    // `expectedBytes`: what the work could give back, when known; a rise
    // clearly beyond it is worded as the change while it ran.
    static FreeSpaceFigureContent make(const FreeSpaceMeasurement& measurement,
                                       const std::optional<SpaceShortfall>& shortfall,
                                       const PlatformWords& words = PlatformWords::system(),
                                       std::optional<std::int64_t> stillInTrashBytes = std::nullopt,
                                       std::optional<std::int64_t> expectedBytes = std::nullopt);
    static std::string toneOf(const FreeSpaceMeasurement& measurement,
                              const std::optional<SpaceShortfall>& shortfall,
                              std::optional<std::int64_t> expectedBytes = std::nullopt);
    // "**Bold.** Text [link](https://…)" as a styled paragraph; a link that is
    // not an https address of the product's site is left out.
    static Paragraph styled(const std::string& markdown);

    // "2.1 GB stays used until the Trash is emptied."
    static std::string trashHoldText(std::int64_t bytes);
    // The pill's text (short without the day) and its tooltip (with the day).
    static std::string regrowthText(std::int64_t cameBack, Date since, bool compact, Date now,
                                    const Calendar& calendar);
    static std::string regrowthHelp(std::int64_t cameBack, Date since, Date now, const Calendar& calendar);
};

}  // namespace velmora
