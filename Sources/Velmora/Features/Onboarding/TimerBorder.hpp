// The outline of a tour item's timer ring in a rectangle: a rounded
// rectangle inset 1 point (half its stroke), starting at the middle of the
// top edge and running clockwise on screen through the four corners back
// to the start, so a trim from 0 shows the first part of the run. The
// corner radius is capped by half the rectangle's width and height, taken
// before the inset.
#pragma once

#include <QPainterPath>
#include <QRectF>

namespace velmora::TimerBorder {

QPainterPath path(const QRectF& rect, double radius);

}  // namespace velmora::TimerBorder
