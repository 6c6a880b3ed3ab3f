// A reclaim plan put into two to four plain sentences by the on-device
// model: the plan's listing (its 20 largest items, the rest as one line) in
// a fresh session without tools on the summary instructions, temperature
// 0.3 and at most 220 response tokens, streamed: `onSnapshot` gets the whole
// text so far each time. The model's errors pass unchanged; a stop ends the
// stream with CancellationError.
//
// Threading: blocks its thread (the caller puts it on a worker); `onSnapshot`
// is called on that thread.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "Action/ReclaimPlan.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {

namespace PlanSummaryEngine {

inline constexpr double temperature = 0.3;
inline constexpr int maxResponseTokens = 220;
inline constexpr std::size_t listedItems = 20;

using OnSnapshot = std::function<void(const std::string& wholeTextSoFar)>;

void stream(const OnDeviceLanguageModel& model, const ReclaimPlan& plan, std::string_view home,
            const OnSnapshot& onSnapshot, std::stop_token stop);

}  // namespace PlanSummaryEngine

}  // namespace velmora
