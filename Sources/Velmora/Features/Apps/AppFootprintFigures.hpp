// The drill-down sheet's three key figures of one application: its whole
// footprint, its binary alone ("-" without one) and how many times larger the
// footprint is than the binary ("3.5x", "-" without a binary).
#pragma once

#include <string>

#include "Model/AppRollup.hpp"

namespace velmora {

struct AppFootprintFigures {
    std::string total;
    std::string binary;
    std::string timesBinary;

    static AppFootprintFigures make(const AppRollup& rollup);
};

}  // namespace velmora
