// A growth explanation summarised by the system's on-device language model,
// in one fresh session per call. Where there is no such model (Linux), the
// engine reports unavailable before any session is made.
#pragma once

#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "Investigation/GrowthExplanation.hpp"
#include "Platform/OnDeviceLanguageModel.hpp"

namespace velmora {

class GrowthSummaryEngine {
public:
    static constexpr double temperature = 0.2;
    static constexpr int maxResponseTokens = 160;

    explicit GrowthSummaryEngine(std::shared_ptr<const OnDeviceLanguageModel> model = OnDeviceLanguageModel::system());

    bool isAvailable() const;

    // The trimmed reply. Throws GrowthSummaryError::unavailable when the model
    // cannot answer now, notAcceptable for a blank reply or one that says
    // what is safe to delete; the model's own errors pass unchanged.
    std::string summarize(const GrowthExplanation& explanation, std::string_view home, std::stop_token stop = {}) const;

private:
    std::shared_ptr<const OnDeviceLanguageModel> model_;
};

}  // namespace velmora
