// Symbol images for QML.
#include "Design/Components/SymbolImage.hpp"

#include <QColor>

#include "Platform/Symbols.hpp"

namespace velmora {

// Builds a symbol's image source, passing an invalid QColor when the value cannot convert to a
// colour.
QString SymbolImage::source(const QString& symbol, const QVariant& color) {
    return Symbols::source(symbol, color.canConvert<QColor>() ? color.value<QColor>() : QColor());
}

}  // namespace velmora
