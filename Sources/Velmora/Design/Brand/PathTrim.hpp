// The start of a path up to a fraction of its length, for strokes that draw
// themselves (a check mark, a trail, a connector filling): the path's
// corners are kept and curves are followed through their flattened form.
#pragma once

#include <QPainterPath>

namespace velmora::PathTrim {

// From the path's start to `fraction` (clamped to 0...1) of its length; an
// empty path for 0 or less (and for a path without length).
QPainterPath trimmed(const QPainterPath& path, double fraction);

}  // namespace velmora::PathTrim
