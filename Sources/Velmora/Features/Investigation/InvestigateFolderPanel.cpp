/*
 * Maps each file-type family to a Theme colour's name. The switch has no default, and other breaks
 * to the shared last return, so a value outside the named families also gets "catOther".
 */
#include "Features/Investigation/InvestigateFolderPanel.hpp"

namespace velmora {

std::string InvestigateFolderPanel::colorName(FileTypeFamily family) {
    switch (family) {
        case FileTypeFamily::video:
            return "catMedia";
        case FileTypeFamily::images:
            return "accentB";
        case FileTypeFamily::archives:
            return "catSystem";
        case FileTypeFamily::diskImages:
            return "brandLight";
        case FileTypeFamily::codeBuild:
            return "catDev";
        case FileTypeFamily::databases:
            return "catDocs";
        case FileTypeFamily::other:
            break;
    }
    return "catOther";
}

}  // namespace velmora
