// A setting of the settings portal as one of the app's setting interfaces
// sees it: the portal's value read through the interface's parse() at start
// and again whenever the portal says it changed, with the interface's
// changed() sent only when the parsed value is another.
#pragma once

#include <optional>

#include <QString>

#include "Platform/PortalSetting.hpp"

namespace velmora {

// `Setting` is the interface (with a static parse() giving std::optional<Value>
// and a changed() signal).
template <typename Setting, typename Value>
class FollowedPortalSetting : public Setting {
public:
    FollowedPortalSetting(const QString& group, const QString& key) : portal_(group, key) {
        value_ = Setting::parse(portal_.value());
        QObject::connect(&portal_, &PortalSetting::changed, this, [this] {
            const auto parsed = Setting::parse(portal_.value());
            if (parsed == value_) return;
            value_ = parsed;
            Q_EMIT Setting::changed();
        });
    }

protected:
    const std::optional<Value>& value() const { return value_; }

private:
    PortalSetting portal_;
    std::optional<Value> value_;
};

}  // namespace velmora
