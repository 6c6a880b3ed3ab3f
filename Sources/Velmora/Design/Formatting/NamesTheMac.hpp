// Whether a table of words keeps the Mac's own (the source texts), for texts
// whose sentences only the Mac has.
#pragma once

#include "Model/PlatformWords.hpp"

namespace velmora {

inline bool namesTheMac(const PlatformWords& words) {
    return words.namesTheMac();
}

}  // namespace velmora
