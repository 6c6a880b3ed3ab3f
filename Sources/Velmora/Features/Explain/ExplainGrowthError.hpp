// Why a growth explanation could not be made: a period is explained from a
// scan's files, and no scan is loaded.
#pragma once

#include <stdexcept>

#include "Model/L10n.hpp"

namespace velmora {

class ExplainGrowthError : public std::runtime_error {
public:
    enum class Kind { noScan };

    explicit ExplainGrowthError(Kind kind = Kind::noScan)
        : std::runtime_error(L10n::tr("No scan loaded.")), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

}  // namespace velmora
