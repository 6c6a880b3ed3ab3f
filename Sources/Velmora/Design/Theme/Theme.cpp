// The theme's fixed colours and fonts.
#include "Design/Theme/Theme.hpp"

#include <algorithm>
#include <cmath>

#include <QMetaProperty>

namespace velmora {

namespace {

// The values of an object's properties (but objectName) by name.
QVariantMap propertyTable(const QObject& object) {
    QVariantMap m;
    const QMetaObject* meta = object.metaObject();
    // Starting past QObject's own properties is what leaves objectName out. A getter without a
    // Q_PROPERTY never enters the table.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        m[QString::fromLatin1(property.name())] = property.read(&object);
    }
    return m;
}

}  // namespace

Theme::Theme(QObject* parent)
    : QObject(parent), colors_(new ThemeColors(this)), fonts_(new ThemeFonts(this)) {}

const QVariantMap& Theme::colorTable() {
    // Filled once, at the first call, from a temporary ThemeColors; the values are copied into the
    // map, so the object need not outlive this line.
    static const QVariantMap map = propertyTable(ThemeColors());
    return map;
}

const QVariantMap& Theme::fontTable() {
    static const QVariantMap map = propertyTable(ThemeFonts());
    return map;
}

QStringList Theme::colorNames() {
    // QVariantMap keeps its keys sorted, which gives the alphabetical order.
    return colorTable().keys();
}

QColor Theme::color(const char* name) {
    return colorTable().value(QString::fromLatin1(name), QColor(Qt::black)).value<QColor>();
}

QColor Theme::color(std::optional<Category> category) {
    // Packed 0xRRGGBB by category position; the last entry is "no category".
    static constexpr unsigned table[7] = {0x4A7DFF, 0xF5A524, 0xAC4BFF, 0xF2557A, 0x2DD4BF, 0x5B6172, 0x5B6172};
    // The enum value is the index, so reordering Category means reordering the table. The first
    // entry, 0x4A7DFF, unpacks to 74, 125, 255, the same as ThemeColors::catApps; the other
    // entries repeat the remaining cat colours, so change both places together.
    const unsigned packed = table[category ? static_cast<int>(*category) : 6];
    return QColor(static_cast<int>((packed >> 16) & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>(packed & 0xFF));
}

int Theme::pixelSize(double points) {
    // 11.5 gives floor(12.0) = 12, and 13 gives floor(13.5) = 13.
    return static_cast<int>(std::floor(points + 0.5));
}

QFont Theme::brandFont(double points, int weight) {
    QFont f(QStringLiteral("Velmora Brand"));
    f.setPixelSize(pixelSize(points));
    // QFont accepts weights from 1 to 1000 only, so values outside are pulled to the nearer end.
    f.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    return f;
}

QFont Theme::applicationFont() {
    QFont f = fontTable().value(QStringLiteral("body")).value<QFont>();
    // Set on a copy, so the font in the table keeps no hint. The hint steers Qt's fallback when no
    // named family is found.
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QPalette Theme::palette() {
    QPalette p;
    // Writes a role in all three colour groups at once. The names are looked up as strings at run
    // time, so a renamed colour property would turn its role black without a compile error.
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
    // Must follow the calls above: they write the Disabled group too and would overwrite these
    // dimmed text colours.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, color("fg3"));
    }
    return p;
}

QColor Theme::categoryColor(const QString& category) const {
    // Goes through the optional overload of color(), so a category and its raw string share one
    // table.
    return color(Categories::fromRaw(category.toStdString()));
}

}  // namespace velmora
