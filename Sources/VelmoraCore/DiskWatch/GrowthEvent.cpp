#include "DiskWatch/GrowthEvent.hpp"

namespace velmora {

std::optional<GrowthAttribution> GrowthEvent::attribution() const {
    if (!attributionJSON) return std::nullopt;
    return GrowthAttribution::decode(*attributionJSON);
}

}  // namespace velmora
