// The flow layout of chips, pills and short status items: children at their
// ideal sizes, left to right, a new line when the next one would cross the
// right edge. The first child of a line never moves down, so a child wider
// than the row sits alone and overhangs.
#pragma once

#include <optional>
#include <vector>

#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class WrapLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(double lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)

public:
    explicit WrapLayout(QQuickItem* parent = nullptr);

    double spacing() const { return spacing_; }
    void setSpacing(double spacing);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double lineSpacing);

    // The size the children need within a proposed width (none: one line).
    static QSizeF measure(const std::vector<QSizeF>& children, double spacing, double lineSpacing,
                          std::optional<double> proposedWidth);
    // The top-leading corner of each child within bounds [minX, maxX].
    static std::vector<QPointF> place(const std::vector<QSizeF>& children, double spacing, double lineSpacing,
                                      double minX, double maxX);
    // For QML: the measured size of children of the given [width, height]
    // pairs; proposedWidth below 0 stands for none.
    Q_INVOKABLE QSizeF measureSizes(const QVariantList& sizes, double spacing, double lineSpacing,
                                    double proposedWidth) const;

Q_SIGNALS:
    void spacingChanged();
    void lineSpacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    std::vector<QSizeF> childSizes() const;

    double spacing_ = 8;
    double lineSpacing_ = 8;
};

}  // namespace velmora
