// The theme's fixed colours and fonts.
#include "Design/Theme/Theme.hpp"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

QColor rgb(int r, int g, int b, double opacity = 1) {
    QColor c(r, g, b);
    c.setAlphaF(static_cast<float>(opacity));
    return c;
}

QVariantMap buildColors() {
    QVariantMap m;
    m[QStringLiteral("page")] = rgb(8, 8, 8);
    m[QStringLiteral("surface")] = rgb(13, 13, 13);
    m[QStringLiteral("elevated")] = rgb(20, 20, 25);
    m[QStringLiteral("card")] = rgb(17, 17, 20);
    m[QStringLiteral("fill")] = rgb(39, 39, 42);
    m[QStringLiteral("codeBackground")] = rgb(10, 10, 12);
    m[QStringLiteral("elevatedHover")] = rgb(28, 28, 34);
    m[QStringLiteral("line")] = rgb(255, 255, 255, 0.08);
    m[QStringLiteral("lineStrong")] = rgb(255, 255, 255, 0.15);
    m[QStringLiteral("rowHover")] = rgb(255, 255, 255, 0.025);
    m[QStringLiteral("fg")] = rgb(250, 250, 250);
    m[QStringLiteral("fg2")] = rgb(159, 159, 169);
    m[QStringLiteral("fg3")] = rgb(99, 99, 110);
    m[QStringLiteral("code")] = rgb(212, 212, 220);
    m[QStringLiteral("brand")] = rgb(172, 75, 255);
    m[QStringLiteral("brandLight")] = rgb(192, 126, 255);
    m[QStringLiteral("accent")] = rgb(59, 123, 255);
    m[QStringLiteral("accentA")] = rgb(47, 91, 255);
    m[QStringLiteral("accentB")] = rgb(63, 169, 255);
    m[QStringLiteral("accentSoft")] = rgb(59, 123, 255, 0.16);
    m[QStringLiteral("accentText")] = rgb(141, 180, 255);
    m[QStringLiteral("catApps")] = rgb(74, 125, 255);
    m[QStringLiteral("catSystem")] = rgb(245, 165, 36);
    m[QStringLiteral("catDev")] = rgb(172, 75, 255);
    m[QStringLiteral("catMedia")] = rgb(242, 85, 122);
    m[QStringLiteral("catDocs")] = rgb(45, 212, 191);
    m[QStringLiteral("catOther")] = rgb(91, 97, 114);
    m[QStringLiteral("ok")] = rgb(34, 197, 94);
    m[QStringLiteral("warn")] = rgb(245, 165, 36);
    m[QStringLiteral("danger")] = rgb(255, 101, 104);
    m[QStringLiteral("okText")] = rgb(95, 219, 140);
    m[QStringLiteral("warnText")] = rgb(248, 192, 98);
    m[QStringLiteral("dangerText")] = rgb(255, 148, 150);
    m[QStringLiteral("srcBinary")] = rgb(74, 125, 255);
    m[QStringLiteral("srcContainer")] = rgb(124, 155, 255);
    m[QStringLiteral("srcSupport")] = rgb(172, 75, 255);
    m[QStringLiteral("srcCache")] = rgb(63, 169, 255);
    m[QStringLiteral("srcOther")] = rgb(91, 97, 114);
    m[QStringLiteral("worktreeBuild")] = rgb(172, 75, 255);
    m[QStringLiteral("worktreeSource")] = rgb(63, 169, 255);
    m[QStringLiteral("agentClaude")] = rgb(217, 119, 87);
    m[QStringLiteral("agentClaudeText")] = rgb(240, 164, 135);
    return m;
}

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

QVariantMap buildFonts() {
    QVariantMap m;
    m[QStringLiteral("body")] = font(13, 0, false);
    m[QStringLiteral("cardSubtitle")] = font(11.5, 0, false);
    m[QStringLiteral("cardTitle")] = font(14, QFont::DemiBold, false);
    m[QStringLiteral("highlight")] = font(18, QFont::Bold, false);
    m[QStringLiteral("title")] = font(22, QFont::Bold, false);
    m[QStringLiteral("kpi")] = font(26, QFont::DemiBold, true);
    m[QStringLiteral("hero")] = font(30, QFont::Bold, true);
    QFont mono(QStringLiteral("JetBrains Mono"));
    mono.setPixelSize(Theme::pixelSize(12));
    m[QStringLiteral("mono")] = mono;
    return m;
}

}  // namespace

Theme::Theme(QObject* parent) : QObject(parent) {}

const QVariantMap& Theme::colors() {
    static const QVariantMap map = buildColors();
    return map;
}

const QVariantMap& Theme::fonts() {
    static const QVariantMap map = buildFonts();
    return map;
}

QColor Theme::color(const char* name) {
    return colors().value(QString::fromLatin1(name), QColor(Qt::black)).value<QColor>();
}

QColor Theme::color(std::optional<Category> category) {
    // Packed 0xRRGGBB by category position; the last entry is "no category".
    static constexpr unsigned table[7] = {0x4A7DFF, 0xF5A524, 0xAC4BFF, 0xF2557A, 0x2DD4BF, 0x5B6172, 0x5B6172};
    const unsigned packed = table[category ? static_cast<int>(*category) : 6];
    return QColor(static_cast<int>((packed >> 16) & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>(packed & 0xFF));
}

int Theme::pixelSize(double points) {
    return static_cast<int>(std::floor(points + 0.5));
}

QFont Theme::brandFont(double points, int weight) {
    QFont f(QStringLiteral("Velmora Brand"));
    f.setPixelSize(pixelSize(points));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    return f;
}

QFont Theme::applicationFont() {
    QFont f = fonts().value(QStringLiteral("body")).value<QFont>();
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QPalette Theme::palette() {
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const char* name) {
        p.setColor(QPalette::All, role, color(name));
    };
    set(QPalette::Window, "surface");
    set(QPalette::WindowText, "fg");
    set(QPalette::Base, "card");
    set(QPalette::AlternateBase, "elevated");
    set(QPalette::Text, "fg");
    set(QPalette::BrightText, "fg");
    set(QPalette::Button, "elevated");
    set(QPalette::ButtonText, "fg");
    set(QPalette::Light, "elevatedHover");
    set(QPalette::Midlight, "elevatedHover");
    set(QPalette::Mid, "fill");
    set(QPalette::Dark, "page");
    set(QPalette::Shadow, "page");
    set(QPalette::Highlight, "accent");
    set(QPalette::Link, "accentText");
    set(QPalette::ToolTipBase, "elevated");
    set(QPalette::ToolTipText, "fg");
    set(QPalette::PlaceholderText, "fg3");
    p.setColor(QPalette::All, QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, color("fg3"));
    }
    return p;
}

QColor Theme::categoryColor(const QString& category) const {
    return color(Categories::fromRaw(category.toStdString()));
}

}  // namespace velmora
