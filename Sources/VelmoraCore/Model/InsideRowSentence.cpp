#include "Model/InsideRowSentence.hpp"

#include "Model/L10n.hpp"

namespace velmora::InsideRowSentence {

std::string of(std::string_view detectorName) {
    return L10n::tr("Part of a {} item. Reclaim it from Dev Caches.", detectorName);
}

}  // namespace velmora::InsideRowSentence
