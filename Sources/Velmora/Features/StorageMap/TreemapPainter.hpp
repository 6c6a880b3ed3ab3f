// What the treemap's drawing asks of a painter: rounded rectangles filled or
// stroked, a fill clipped to a rounded rectangle, and text in a box. The
// application paints through QPainter (onto()); tests record the calls.
#pragma once

#include <memory>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace velmora {

class TreemapPainter {
public:
    virtual ~TreemapPainter() = default;

    // Corners are circular arcs of the radius (0 for square corners).
    virtual void fillRoundedRect(const QRectF& rect, double radius, const QBrush& brush) = 0;
    // The line is centred on the shape's edge.
    virtual void strokeRoundedRect(const QRectF& rect, double radius, const QColor& color, double width) = 0;
    // Fills `rect` only where it lies inside the rounded rectangle `clip`.
    virtual void fillClipped(const QRectF& rect, const QRectF& clip, double clipRadius,
                             const QColor& color) = 0;
    // One line of plain text aligned in the box (Qt::AlignmentFlag values); never clipped to it.
    virtual void drawText(const QRectF& box, int alignment, const QString& text, const QFont& font,
                          const QColor& color) = 0;

    // Paints onto a QPainter that outlives the returned object.
    static std::unique_ptr<TreemapPainter> onto(QPainter& painter);
};

}  // namespace velmora
