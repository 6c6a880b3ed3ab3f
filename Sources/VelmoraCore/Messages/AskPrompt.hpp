// The texts of an Ask question answered by a language model with the index
// tools: the instructions with today's date and the home folder, the caption
// and the example questions.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "Model/PlatformWords.hpp"

namespace velmora {

class AskPrompt {
public:
    // The caption of an answer from the on-device model (not shown on
    // systems without one).
    static constexpr std::string_view label =
        "Answer generated on this Mac by Apple Intelligence from the tool results shown. Check before deleting.";
    static constexpr std::array<std::string_view, 3> examples{"What did I download last spring and never open?",
                                                              "Which apps take the most space?",
                                                              "What changed in the last 30 days?"};

    // Today (in the current time zone) and the home folder as given, then the
    // fixed rules; the words for the computer taken from `words`.
    static std::string instructions(std::chrono::system_clock::time_point today, std::string_view home,
                                    const PlatformWords& words = PlatformWords::system());
};

}  // namespace velmora
