/*
 * Maps an optional dismissal time onto one defaults key, where an absent key means no dismissal.
 */
#include "HandOff/ReclaimHandOffCooldownStore.hpp"

namespace velmora {

std::optional<ReclaimHandOffCooldownStore::Time> ReclaimHandOffCooldownStore::load() const {
    auto date = defaults_.date(key);
    if (!date) return std::nullopt;
    // Time and the stored date may count in different ticks, hence the explicit cast.
    return std::chrono::time_point_cast<Time::duration>(*date);
}

void ReclaimHandOffCooldownStore::save(const std::optional<Time>& date) const {
    if (!date) {
        defaults_.remove(key);
        return;
    }
    defaults_.setDate(key, std::chrono::time_point_cast<UserDefaults::Date::duration>(*date));
}

}  // namespace velmora
