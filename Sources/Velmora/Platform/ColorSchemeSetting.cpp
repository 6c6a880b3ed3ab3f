// The settings portal's colour scheme.
#include "Platform/ColorSchemeSetting.hpp"

#include "Platform/FollowedPortalSetting.hpp"

namespace velmora {

namespace {

class PortalColorSchemeSetting
    : public FollowedPortalSetting<ColorSchemeSetting, ColorSchemeSetting::Scheme> {
public:
    PortalColorSchemeSetting()
        : FollowedPortalSetting(QStringLiteral("org.freedesktop.appearance"),
                                QStringLiteral("color-scheme")) {}

    std::optional<Scheme> scheme() const override { return value(); }
};

}  // namespace

ColorSchemeSetting& ColorSchemeSetting::system() {
    // Reachable for the whole process, never torn down after the bus.
    static ColorSchemeSetting* const setting = new PortalColorSchemeSetting();
    return *setting;
}

std::optional<ColorSchemeSetting::Scheme> ColorSchemeSetting::parse(const QVariant& value) {
    const QVariant current = PortalSetting::unwrapped(value);
    // The portal sends an unsigned 32-bit number; a signed one is read alike.
    const auto type = current.metaType();
    if (type != QMetaType::fromType<uint>() && type != QMetaType::fromType<int>()) return std::nullopt;
    switch (current.toLongLong()) {
        case 0:
            return Scheme::noPreference;
        case 1:
            return Scheme::dark;
        case 2:
            return Scheme::light;
        default:
            return std::nullopt;
    }
}

}  // namespace velmora
