// The desktop's light or dark preference: the freedesktop settings portal's
// org.freedesktop.appearance color-scheme (GNOME, KDE and the GTK portal
// backend), read at start and followed as it changes. A desktop without the
// portal says nothing.
#pragma once

#include <optional>

#include <QObject>
#include <QVariant>

namespace velmora {

class ColorSchemeSetting : public QObject {
    Q_OBJECT

public:
    // The portal's values: 0 no preference, 1 prefers dark, 2 prefers light.
    enum class Scheme { noPreference, dark, light };

    using QObject::QObject;

    // What the desktop prefers; none when it does not say.
    virtual std::optional<Scheme> scheme() const = 0;

    // The portal over the session bus, one per process.
    static ColorSchemeSetting& system();

    // A portal value as a scheme: the value may come wrapped in variants
    // (Read wraps it twice); anything but one of the three numbers says nothing.
    static std::optional<Scheme> parse(const QVariant& value);

Q_SIGNALS:
    void changed();
};

}  // namespace velmora
