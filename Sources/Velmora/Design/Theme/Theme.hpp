// The application's one dark look for QML: colours (Theme.colors.fg2), fonts
// (Theme.fonts.body), the accent gradient stops and the colour of each file
// category. Every value is fixed.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Design/Theme/ThemeColors.hpp"
#include "Design/Theme/ThemeFonts.hpp"
#include "Model/Category.hpp"

namespace velmora {

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(velmora::ThemeColors* colors READ colors CONSTANT)
    Q_PROPERTY(velmora::ThemeFonts* fonts READ fonts CONSTANT)
    // The names of the colours, in alphabetical order (the design gallery's swatches).
    Q_PROPERTY(QStringList colorNames READ colorNames CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);

    ThemeColors* colors() const { return colors_; }
    ThemeFonts* fonts() const { return fonts_; }
    static QStringList colorNames();

    // Every colour and every font by its name, for C++ that looks one up by name.
    static const QVariantMap& colorTable();
    static const QVariantMap& fontTable();

    // One named colour; an unknown name is a programming error and gives black.
    static QColor color(const char* name);

    // The colour of a file category; none shows as Other.
    static QColor color(std::optional<Category> category);

    // Whole pixel size for a point size: Qt 6.4 snaps fractional sizes, so
    // halves round up once here instead of differently per renderer.
    static int pixelSize(double points);

    Q_INVOKABLE QColor categoryColor(const QString& category) const;

    // The brand's words ("Velmora Brand") at a weight on the CSS 100...900
    // scale: the faces are fixed at 750 and 350, and Qt picks the nearer one
    // (650 takes the 750 face).
    Q_INVOKABLE static QFont brandFont(double points, int weight);

    // The application's default font: the body face and size.
    static QFont applicationFont();

    // The one dark look for the stock controls (tab bars, menus, tool tips),
    // whatever the desktop's colour scheme is.
    static QPalette palette();

private:
    ThemeColors* colors_;
    ThemeFonts* fonts_;
};

}  // namespace velmora
