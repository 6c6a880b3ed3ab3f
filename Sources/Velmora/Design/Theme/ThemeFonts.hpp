// The theme's fonts for QML, one constant property per named font
// (Theme.fonts.body); none changes while the application runs.
#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class ThemeFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read the fonts through Theme.fonts")
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont cardSubtitle READ cardSubtitle CONSTANT)
    Q_PROPERTY(QFont cardTitle READ cardTitle CONSTANT)
    Q_PROPERTY(QFont highlight READ highlight CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont kpi READ kpi CONSTANT)
    Q_PROPERTY(QFont hero READ hero CONSTANT)
    Q_PROPERTY(QFont mono READ mono CONSTANT)

public:
    explicit ThemeFonts(QObject* parent = nullptr);

    QFont body() const;
    QFont cardSubtitle() const;
    QFont cardTitle() const;
    QFont highlight() const;
    QFont title() const;
    QFont kpi() const;
    QFont hero() const;
    QFont mono() const;
};

}  // namespace velmora
