// The theme's fixed fonts.
#include "Design/Theme/ThemeFonts.hpp"

#include "Design/Theme/Theme.hpp"

namespace velmora {

namespace {

QFont font(double points, int weight, bool tabular) {
    QFont f(tabular ? QStringLiteral("Velmora Tabular") : QStringLiteral("Velmora Text"));
    // Inter is the face the generated families come from; it stands in where
    // they are not loaded (a test without the application's resources).
    f.setFamilies({f.family(), QStringLiteral("Inter")});
    f.setPixelSize(Theme::pixelSize(points));
    if (weight > 0) {
        f.setWeight(static_cast<QFont::Weight>(weight));
    }
    return f;
}

}  // namespace

ThemeFonts::ThemeFonts(QObject* parent) : QObject(parent) {}

// Each font is built once, on first use.
QFont ThemeFonts::body() const {
    static const QFont f = font(13, 0, false);
    return f;
}

QFont ThemeFonts::cardSubtitle() const {
    static const QFont f = font(11.5, 0, false);
    return f;
}

QFont ThemeFonts::cardTitle() const {
    static const QFont f = font(14, QFont::DemiBold, false);
    return f;
}

QFont ThemeFonts::highlight() const {
    static const QFont f = font(18, QFont::Bold, false);
    return f;
}

QFont ThemeFonts::title() const {
    static const QFont f = font(22, QFont::Bold, false);
    return f;
}

QFont ThemeFonts::kpi() const {
    static const QFont f = font(26, QFont::DemiBold, true);
    return f;
}

QFont ThemeFonts::hero() const {
    static const QFont f = font(30, QFont::Bold, true);
    return f;
}

QFont ThemeFonts::mono() const {
    static const QFont f = [] {
        QFont mono(QStringLiteral("JetBrains Mono"));
        mono.setPixelSize(Theme::pixelSize(12));
        return mono;
    }();
    return f;
}

}  // namespace velmora
