// The outline of a ticket: a rounded rectangle with a semicircular notch cut
// into each side edge at `notchAt` of its height from the top (where its
// perforation runs).
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace velmora {

struct TicketShape {
    double notchAt = 0.6;  // of the height, from the top
    double radius = 12;    // of the corners
    double notch = 7;      // of the notches

    QPainterPath path(const QRectF& rect) const;
};

}  // namespace velmora
