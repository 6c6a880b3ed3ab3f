// The options of one reply of the on-device language model: the sampling
// temperature and an optional cap on the reply's tokens.
#pragma once

#include <optional>

namespace velmora {

struct GenerationOptions {
    double temperature = 1.0;
    std::optional<int> maximumResponseTokens;

    bool operator==(const GenerationOptions&) const = default;
};

}  // namespace velmora
