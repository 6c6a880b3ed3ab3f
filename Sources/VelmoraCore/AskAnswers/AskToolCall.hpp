// The record of one tool call of a cloud Ask, shown as a card in the Ask
// view: the tool as the model named it, a heading, short facts about the
// arguments as they were understood, and the same query's result (or a
// notice) for display, so the user sees what the model was shown.
#pragma once

#include <string>
#include <vector>

#include "AskAnswers/AnswerBlock.hpp"

namespace velmora {

struct AskToolCall {
    std::string id;  // a fresh random UUID per record
    std::string tool;
    std::string title;
    std::vector<std::string> chips;
    AnswerBlock block;

    AskToolCall(std::string tool, std::string title, std::vector<std::string> chips, AnswerBlock block);

    // Records are equal by their content; the id is not compared.
    bool operator==(const AskToolCall& other) const {
        return tool == other.tool && title == other.title && chips == other.chips && block == other.block;
    }
};

}  // namespace velmora
