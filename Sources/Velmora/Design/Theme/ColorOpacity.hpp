// A colour at the given opacity (0 transparent, 1 opaque), whatever its own.
#pragma once

#include <QColor>

namespace velmora {

inline QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

}  // namespace velmora
