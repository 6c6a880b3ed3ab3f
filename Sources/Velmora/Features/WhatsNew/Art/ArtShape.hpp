// One outline of the What's New drawings (ArtPaths, by `shape`, with its
// `radius` and `progress` where it takes them), painted in
// the item's rectangle less `margin` on every side (room for the shadow):
// its shadow first when `shadowColor` is not transparent, then filled with
// `fill`, glossed (white 16 % at the top edge to nothing at the vertical
// centre) when `gloss` is on, and stroked with `stroke` from its start up to
// `trim` of its length, dashed from the start (`dashes` in points, on and
// off in turn) so the pattern stays put while the trim grows. With `inside`
// on, the outline is laid half a line inside the rectangle, so the stroke
// stays within it. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPainterPath>
#include <QVariantList>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class ArtShape : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shape MEMBER shape_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(double progress MEMBER progress_ NOTIFY changed)
    Q_PROPERTY(QColor fill MEMBER fill_ NOTIFY changed)
    Q_PROPERTY(bool gloss MEMBER gloss_ NOTIFY changed)
    Q_PROPERTY(QColor stroke MEMBER stroke_ NOTIFY changed)
    Q_PROPERTY(double lineWidth MEMBER lineWidth_ NOTIFY changed)
    Q_PROPERTY(bool inside MEMBER inside_ NOTIFY changed)
    Q_PROPERTY(double trim MEMBER trim_ NOTIFY changed)
    Q_PROPERTY(QVariantList dashes MEMBER dashes_ NOTIFY changed)
    // Round caps (else butt) and round joins (else mitred, limit 10).
    Q_PROPERTY(bool roundCaps MEMBER roundCaps_ NOTIFY changed)
    Q_PROPERTY(bool roundJoins MEMBER roundJoins_ NOTIFY changed)
    Q_PROPERTY(QColor shadowColor MEMBER shadowColor_ NOTIFY changed)
    Q_PROPERTY(double shadowBlur MEMBER shadowBlur_ NOTIFY changed)
    Q_PROPERTY(double shadowOffsetY MEMBER shadowOffsetY_ NOTIFY changed)
    Q_PROPERTY(double margin MEMBER margin_ NOTIFY changed)

public:
    explicit ArtShape(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The stroke that is painted: the outline cut at `trim` of its length.
    static QPainterPath trimmedStroke(const QPainterPath& outline, double trim);

Q_SIGNALS:
    void changed();

private:
    QString shape_;
    double radius_ = 0;
    double progress_ = 0;
    QColor fill_{Qt::transparent};
    bool gloss_ = false;
    QColor stroke_{Qt::transparent};
    double lineWidth_ = 1;
    bool inside_ = false;
    double trim_ = 1;
    QVariantList dashes_;
    bool roundCaps_ = true;
    bool roundJoins_ = false;
    QColor shadowColor_{Qt::transparent};
    double shadowBlur_ = 6;
    double shadowOffsetY_ = 0;
    double margin_ = 0;
};

}  // namespace velmora
