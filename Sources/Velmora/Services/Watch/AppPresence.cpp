// The application's activation policy.
#include "Services/Watch/AppPresence.hpp"

namespace velmora {

AppPresence& AppPresence::shared() {
    static AppPresence* presence = new AppPresence();  // lives as long as the process
    return *presence;
}

void AppPresence::setActivationPolicy(Policy policy) {
    const bool accessory = policy == Policy::accessory;
    if (accessory == accessory_) return;
    accessory_ = accessory;
    Q_EMIT isAccessoryChanged();
}

}  // namespace velmora
