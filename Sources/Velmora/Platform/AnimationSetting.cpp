// The settings portal's animation flag.
#include "Platform/AnimationSetting.hpp"

#include "Platform/PortalSetting.hpp"

namespace velmora {

namespace {

class PortalAnimationSetting : public AnimationSetting {
public:
    PortalAnimationSetting()
        : portal_(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")) {
        value_ = parse(portal_.value());
        connect(&portal_, &PortalSetting::changed, this, [this] {
            const auto parsed = parse(portal_.value());
            if (parsed == value_) return;
            value_ = parsed;
            Q_EMIT changed();
        });
    }

    std::optional<bool> animationsEnabled() const override { return value_; }

private:
    PortalSetting portal_;
    std::optional<bool> value_;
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
