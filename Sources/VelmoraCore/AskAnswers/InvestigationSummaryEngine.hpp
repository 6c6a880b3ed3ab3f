// Why a folder is its size, in one or two sentences from the on-device
// model: the investigation's fact sheet in one fresh session without tools,
// a FolderSizeSummary generated whole with the schema in the prompt,
// temperature 0.2 and no token cap; the answer trimmed at both ends. It
// neither checks availability nor judges the answer (the caller does both);
// the model's errors and a stop's CancellationError pass unchanged.
//
// Threading: blocks its thread; call it from a worker, never the GUI thread.
#pragma once

#include <chrono>
#include <stop_token>
#include <string>
#include <string_view>

#include "Platform/OnDeviceLanguageModel.hpp"
#include "Query/FolderInvestigation.hpp"

namespace velmora {

namespace InvestigationSummaryEngine {

inline constexpr double temperature = 0.2;

std::string summarize(const OnDeviceLanguageModel& model, const FolderInvestigation& investigation,
                      std::string_view home, std::chrono::system_clock::time_point today,
                      std::stop_token stop = {});

}  // namespace InvestigationSummaryEngine

}  // namespace velmora
