#include "State/AIAvailability.hpp"

namespace velmora {

FoundationModelState AIAvailabilities::foundationModelState(AIAvailability availability) {
    switch (availability) {
        case AIAvailability::available:
            return FoundationModelState::available;
        case AIAvailability::deviceNotEligible:
            return FoundationModelState::deviceNotEligible;
        case AIAvailability::appleIntelligenceOff:
            return FoundationModelState::appleIntelligenceOff;
        case AIAvailability::modelNotReady:
            return FoundationModelState::modelNotReady;
        case AIAvailability::osTooOld:
            return FoundationModelState::osTooOld;
    }
    return FoundationModelState::modelNotReady;
}

}  // namespace velmora
