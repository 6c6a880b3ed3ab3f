// The agent-facing JSON of a hand-off answer: what opened (or why nothing
// did), the paths left out, and the reminder that only the user runs a plan.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "HandOff/ReclaimHandOffAnswer.hpp"

namespace velmora {

namespace HandOffAnswerJSON {

// At most this many left-out entries are listed; "left_out_count" then gives all.
inline constexpr std::size_t maxLeftOut = 50;

// `selectors` are the selector texts as the agent wrote them.
nlohmann::json encode(const ReclaimHandOffAnswer& answer, const std::vector<std::string>& selectors);

}  // namespace HandOffAnswerJSON

}  // namespace velmora
