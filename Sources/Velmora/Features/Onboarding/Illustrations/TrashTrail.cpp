// The trash vignette's return trail.
#include "Features/Onboarding/Illustrations/TrashTrail.hpp"

#include <QPainter>
#include <QPen>

#include "Design/Brand/PathTrim.hpp"
#include "Features/Onboarding/Illustrations/TrashVignette.hpp"

namespace velmora {

// Strokes the part of TrashVignette's trail that trim_ lets through. Both properties share the
// changed signal, whose connection here asks for a repaint, so a new trim or colour shows without
// further calls.
TrashTrail::TrashTrail(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setImplicitSize(420, 232);
    connect(this, &TrashTrail::changed, this, [this] { update(); });
}

void TrashTrail::paint(QPainter* painter) {
    const QPainterPath trail = PathTrim::trimmed(TrashVignette::trailPath(), trim_);
    if (trail.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The round caps add 0.6 to each end of a dash, so a 3-point dash looks 4.2 long.
    QPen pen(color_, 1.2, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    // Qt's dash lengths are in line widths.
    pen.setDashPattern({3 / 1.2, 4 / 1.2});
    painter->strokePath(trail, pen);
}

}  // namespace velmora
