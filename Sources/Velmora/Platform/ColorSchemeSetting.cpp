// The settings portal's colour scheme.
#include "Platform/ColorSchemeSetting.hpp"

#include "Platform/PortalSetting.hpp"

namespace velmora {

namespace {

class PortalColorSchemeSetting : public ColorSchemeSetting {
public:
    PortalColorSchemeSetting()
        : portal_(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme")) {
        value_ = parse(portal_.value());
        connect(&portal_, &PortalSetting::changed, this, [this] {
            const auto parsed = parse(portal_.value());
            if (parsed == value_) return;
            value_ = parsed;
            Q_EMIT changed();
        });
    }

    std::optional<Scheme> scheme() const override { return value_; }

private:
    PortalSetting portal_;
    std::optional<Scheme> value_;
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
