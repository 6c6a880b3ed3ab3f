/*
 * Both functions query the model once per call and keep nothing between calls; one translates the
 * model's state into the application's own AIAvailability, the other tests for a single state.
 */
#include "State/VelmoraAI.hpp"

namespace velmora {

AIAvailability VelmoraAI::availability(const OnDeviceLanguageModel& model) {
    switch (model.availability()) {
        case FoundationModelState::available:
            return AIAvailability::available;
        case FoundationModelState::deviceNotEligible:
            return AIAvailability::deviceNotEligible;
        case FoundationModelState::appleIntelligenceOff:
            return AIAvailability::appleIntelligenceOff;
        case FoundationModelState::osTooOld:
            return AIAvailability::osTooOld;
        // The switch has no default label, so a compiler that warns about unhandled enumerators
        // points here when the enumeration grows.
        case FoundationModelState::modelNotReady:
            break;
    }
    // Any other reason the model cannot answer, such as one a later system adds.
    return AIAvailability::modelNotReady;
}

bool VelmoraAI::isAvailable(const OnDeviceLanguageModel& model) {
    return model.availability() == FoundationModelState::available;
}

}  // namespace velmora
