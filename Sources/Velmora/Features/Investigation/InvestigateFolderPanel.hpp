// The folder breakdown's side in C++, so far the colour of each file-type
// family (a Theme colour's name), which the explain panel's type-mix bar
// shares with the breakdown.
#pragma once

#include <string>

#include "Query/FileTypeFamily.hpp"

namespace velmora::InvestigateFolderPanel {

// "catMedia", "accentB", "catSystem", "brandLight", "catDev", "catDocs", "catOther".
std::string colorName(FileTypeFamily family);

}  // namespace velmora::InvestigateFolderPanel
