// The texts of a gap-filling request to the on-device model: the caption of
// the chips it filled, the standing instructions with today's date, and the
// request for one parse (the unread words, and the chips already read so the
// model leaves them out). The model itself belongs to the Ask view.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Ask/AskFilterParse.hpp"
#include "Model/Date.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class AskFilterGuessPrompt {
public:
    // The unread words sent are cut to this many characters (grapheme clusters).
    static constexpr std::size_t maxWords = 300;

    // The caption shown with model-filled chips, its words for the computer
    // and the model taken from `words`.
    static std::string label(const PlatformWords& words = PlatformWords::system());

    // Seven lines; today as yyyy-MM-dd in the calendar's time zone.
    static std::string instructions(Date today, const Calendar& calendar,
                                    const PlatformWords& words = PlatformWords::system());

    // "Words to read: …" and, when the parse has chips, "Already read, leave
    // these out: …" with each chip's label in the calendar and locale.
    static std::string prompt(const AskFilterParse& parse, const Calendar& calendar, std::string_view locale);
};

}  // namespace velmora
