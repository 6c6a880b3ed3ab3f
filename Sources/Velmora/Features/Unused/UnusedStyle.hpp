// The symbol of every unused signal kind, shown by the signal pills and the
// signal lines of an item's details. Several kinds share a symbol: the symbol
// alone does not name the kind.
#pragma once

#include <string>

#include "UnusedValues/UnusedSignalKind.hpp"

namespace velmora::UnusedStyle {

std::string icon(UnusedSignalKind kind);

}  // namespace velmora::UnusedStyle
