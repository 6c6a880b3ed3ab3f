// Measuring and placing follow the same rule: a child that is not first on
// its line and would end past the right edge (strictly) starts a new line.
#include "Design/Components/WrapLayout.hpp"

#include <algorithm>
#include <limits>

namespace velmora {

WrapLayout::WrapLayout(QQuickItem* parent) : QQuickItem(parent) {}

void WrapLayout::setSpacing(double spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    Q_EMIT spacingChanged();
    polish();
}

void WrapLayout::setLineSpacing(double lineSpacing) {
    if (lineSpacing == lineSpacing_) return;
    lineSpacing_ = lineSpacing;
    Q_EMIT lineSpacingChanged();
    polish();
}

QSizeF WrapLayout::measure(const std::vector<QSizeF>& children, double spacing, double lineSpacing,
                           std::optional<double> proposedWidth) {
    const double maxWidth = proposedWidth.value_or(std::numeric_limits<double>::infinity());
    double x = 0, lineHeight = 0, finished = 0, widest = 0;
    for (const QSizeF& child : children) {
        if (x > 0 && x + child.width() > maxWidth) {
            finished += lineHeight + lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        widest = std::max(widest, x + child.width());
        lineHeight = std::max(lineHeight, child.height());
        x += child.width() + spacing;
    }
    return {std::min(maxWidth, widest), finished + lineHeight};
}

std::vector<QPointF> WrapLayout::place(const std::vector<QSizeF>& children, double spacing, double lineSpacing,
                                       double minX, double maxX) {
    std::vector<QPointF> corners;
    corners.reserve(children.size());
    double x = minX, y = 0, lineHeight = 0;
    for (const QSizeF& child : children) {
        if (x > minX && x + child.width() > maxX) {
            x = minX;
            y += lineHeight + lineSpacing;
            lineHeight = 0;
        }
        corners.emplace_back(x, y);
        x += child.width() + spacing;
        lineHeight = std::max(lineHeight, child.height());
    }
    return corners;
}

QSizeF WrapLayout::measureSizes(const QVariantList& sizes, double spacing, double lineSpacing,
                                double proposedWidth) const {
    std::vector<QSizeF> children;
    for (const QVariant& size : sizes) {
        const QVariantList pair = size.toList();
        if (pair.size() == 2) children.emplace_back(pair[0].toDouble(), pair[1].toDouble());
    }
    return measure(children, spacing, lineSpacing,
                   proposedWidth < 0 ? std::nullopt : std::optional<double>(proposedWidth));
}

namespace {

// Hidden children take no place; neither does a child with no size at all,
// such as the Repeater that made the others (it is a child item too).
bool takesPlace(const QQuickItem* child) {
    return child->isVisible() && (child->implicitWidth() > 0 || child->implicitHeight() > 0);
}

}  // namespace

std::vector<QSizeF> WrapLayout::childSizes() const {
    std::vector<QSizeF> sizes;
    for (QQuickItem* child : childItems()) {
        if (!takesPlace(child)) continue;
        sizes.emplace_back(child->implicitWidth(), child->implicitHeight());
    }
    return sizes;
}

void WrapLayout::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange && data.item) {
        // A child that changes its ideal size or shows or hides moves the others.
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    }
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, data);
}

void WrapLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width()) polish();
}

void WrapLayout::updatePolish() {
    const std::vector<QSizeF> sizes = childSizes();
    // The ideal width is one line; the ideal height is what the given width needs.
    setImplicitWidth(measure(sizes, spacing_, lineSpacing_, std::nullopt).width());
    const bool hasWidth = widthValid() || width() > 0;
    const QSizeF size = measure(sizes, spacing_, lineSpacing_,
                                hasWidth ? std::optional<double>(width()) : std::nullopt);
    setImplicitHeight(size.height());
    const std::vector<QPointF> corners = place(sizes, spacing_, lineSpacing_, 0, hasWidth ? width() : size.width());
    std::size_t next = 0;
    for (QQuickItem* child : childItems()) {
        if (!takesPlace(child)) continue;
        child->setPosition(corners[next]);
        child->setSize(sizes[next]);
        ++next;
    }
}

}  // namespace velmora
