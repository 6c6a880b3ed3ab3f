// The application's one dark look for QML: colours (Theme.colors.fg2), fonts
// (Theme.fonts.body), the accent gradient stops and the colour of each file
// category. Every value is fixed; the maps are built once.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Model/Category.hpp"

namespace velmora {

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap colors READ colors CONSTANT)
    Q_PROPERTY(QVariantMap fonts READ fonts CONSTANT)

public:
    explicit Theme(QObject* parent = nullptr);

    static const QVariantMap& colors();
    static const QVariantMap& fonts();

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
};

}  // namespace velmora
