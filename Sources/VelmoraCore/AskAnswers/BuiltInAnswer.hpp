// One deterministic answer to an Ask question: the intent answered, a title
// and the display blocks in the order they are shown.
#pragma once

#include <string>
#include <vector>

#include "Ask/AskIntent.hpp"
#include "AskAnswers/AnswerBlock.hpp"

namespace velmora {

struct BuiltInAnswer {
    AskIntent intent;
    std::string title;
    std::vector<AnswerBlock> blocks;

    bool operator==(const BuiltInAnswer&) const = default;
};

}  // namespace velmora
