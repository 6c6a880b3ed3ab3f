// What fills the gaps of a filter question: given the parser's reading and
// today, a proposal for the filter fields its unread words ask for. The
// filter search model takes one; the system's is the on-device model
// (AskFilterAI), and tests script their own.
#pragma once

#include <stop_token>

#include "Ask/AskFilterGuess.hpp"
#include "Ask/AskFilterParse.hpp"
#include "Model/Date.hpp"

namespace velmora {

class AskFilterGuessing {
public:
    virtual ~AskFilterGuessing() = default;

    // Blocks until the proposal is made. Throws when it cannot be made (the
    // caller shows the error's sentence), CancellationError once `stop` is
    // requested.
    virtual AskFilterGuess guess(const AskFilterParse& parse, Date today, std::stop_token stop) const = 0;
};

}  // namespace velmora
