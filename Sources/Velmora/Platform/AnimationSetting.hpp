// The desktop's animation setting, which the app's reduce motion follows: the
// freedesktop settings portal's org.gnome.desktop.interface enable-animations
// (GNOME, and KDE through its portal backend), read at start and followed as
// it changes. A desktop without the portal says nothing.
#pragma once

#include <optional>

#include <QObject>
#include <QVariant>

namespace velmora {

class AnimationSetting : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the desktop wants animations; none when it does not say.
    virtual std::optional<bool> animationsEnabled() const = 0;

    // The portal over the session bus, one per process.
    static AnimationSetting& system();

    // A portal value as a flag: the value may come wrapped in variants
    // (Read wraps it twice); anything but a boolean says nothing.
    static std::optional<bool> parse(const QVariant& value);

Q_SIGNALS:
    void changed();
};

}  // namespace velmora
