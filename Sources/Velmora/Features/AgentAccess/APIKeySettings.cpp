#include "Features/AgentAccess/APIKeySettings.hpp"

namespace velmora {

APIKeySettings::APIKeySettings(QObject* parent) : QObject(parent) {}

APIKeySettings& APIKeySettings::shared() {
    static APIKeySettings* settings = new APIKeySettings();
    return *settings;
}

void APIKeySettings::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Q_EMIT changed();
}

void APIKeySettings::setHasKey(bool hasKey) {
    if (hasKey_ == hasKey) return;
    hasKey_ = hasKey;
    Q_EMIT changed();
}

}  // namespace velmora
