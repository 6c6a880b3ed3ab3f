// The settings portal's animation flag.
#include "Platform/AnimationSetting.hpp"

#include "Platform/FollowedPortalSetting.hpp"

namespace velmora {

namespace {

class PortalAnimationSetting : public FollowedPortalSetting<AnimationSetting, bool> {
public:
    PortalAnimationSetting()
        : FollowedPortalSetting(QStringLiteral("org.gnome.desktop.interface"),
                                QStringLiteral("enable-animations")) {}

    std::optional<bool> animationsEnabled() const override { return value(); }
};

}  // namespace

AnimationSetting& AnimationSetting::system() {
    // Reachable for the whole process, never torn down after the bus.
    static AnimationSetting* const setting = new PortalAnimationSetting();
    return *setting;
}

std::optional<bool> AnimationSetting::parse(const QVariant& value) {
    const QVariant current = PortalSetting::unwrapped(value);
    if (current.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
    return current.toBool();
}

}  // namespace velmora
