// The pure rules of the meters: how far a meter fills, how wide a stacked
// track's segment is, and where a sparkline's points lie.
#pragma once

#include <vector>

#include <QPointF>
#include <QSizeF>

namespace velmora::MeterRules {

// The filled width of a meter `width` wide: the fraction clamped to 0...1.
double meterFill(double fraction, double width);

// A segment's width in a track `width` wide: measured against `scale` when it
// is above 1, else the value is already a fraction; negative or undefined
// widths become 0. Gaps are not subtracted (the track clips the excess).
double segmentWidth(double value, double scale, double width);

// The sparkline's points in a size (y grows downwards): empty below two
// values; the smallest value 3 points above the bottom, the largest 3 below
// the top, a constant series on the lower line.
std::vector<QPointF> sparklinePoints(const std::vector<double>& values, QSizeF size);

}  // namespace velmora::MeterRules
