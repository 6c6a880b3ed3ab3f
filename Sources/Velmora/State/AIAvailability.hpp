// Whether the on-device language model can answer now, and if not, why; the
// same five states, in the same order, as the core's FoundationModelState,
// into which each converts case for case. Linux never produces `osTooOld`
// (there is no system version gate); its model is never eligible.
#pragma once

#include "Platform/FoundationModelState.hpp"

namespace velmora {

enum class AIAvailability { available, deviceNotEligible, appleIntelligenceOff, modelNotReady, osTooOld };

namespace AIAvailabilities {
FoundationModelState foundationModelState(AIAvailability availability);
}  // namespace AIAvailabilities

}  // namespace velmora
