#include "Design/Theme/WindowPalette.hpp"

#include <utility>

#include <QMetaEnum>
#include <QPalette>
#include <QQuickWindow>

#include "Design/Theme/Theme.hpp"

namespace velmora::WindowPalette {

void apply(QQuickWindow& window) {
    // The window's palette is a Qt Quick palette object, reached by its
    // properties: one colour group per state, one colour per role, each
    // named as the role with a small first letter.
    auto* quickPalette = window.property("palette").value<QObject*>();
    if (quickPalette == nullptr) return;
    const QPalette from = Theme::palette();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const std::pair<const char*, QPalette::ColorGroup> groups[] = {
        {"active", QPalette::Active}, {"inactive", QPalette::Inactive}, {"disabled", QPalette::Disabled}};
    for (const auto& [groupName, group] : groups) {
        auto* colors = quickPalette->property(groupName).value<QObject*>();
        if (colors == nullptr) continue;
        for (int i = 0; i < roles.keyCount(); ++i) {
            const auto role = static_cast<QPalette::ColorRole>(roles.value(i));
            if (role == QPalette::NoRole || role >= QPalette::NColorRoles) continue;
            QByteArray name(roles.key(i));
            name[0] = static_cast<char>(QChar::toLower(static_cast<char16_t>(name[0])));
            colors->setProperty(name.constData(), from.color(group, role));
        }
    }
}

}  // namespace velmora::WindowPalette
