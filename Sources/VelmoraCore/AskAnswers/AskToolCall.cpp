/*
 * Moves the four arguments into the record and draws a new random id, so two records with equal
 * content stay distinguishable.
 */
#include "AskAnswers/AskToolCall.hpp"

#include "Platform/RandomUUID.hpp"

namespace velmora {

AskToolCall::AskToolCall(std::string tool, std::string title, std::vector<std::string> chips,
                         AnswerBlock block)
    : id(randomUUIDText()),
      tool(std::move(tool)),
      title(std::move(title)),
      chips(std::move(chips)),
      block(std::move(block)) {}

}  // namespace velmora
