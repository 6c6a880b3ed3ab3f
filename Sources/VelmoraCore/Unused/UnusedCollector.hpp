// One source of unused candidates. The engine calls every collector of a run
// at the same time on one shared context; `collect` never throws: a source it
// cannot read becomes a note next to whatever it still found. A stopped run
// may end a collector early; what it returns then is not used.
#pragma once

#include <string>

#include "Unused/UnusedCollection.hpp"
#include "Unused/UnusedContext.hpp"

namespace velmora {

class UnusedCollector {
public:
    virtual ~UnusedCollector() = default;
    // The collector's display name, fixed by its type ("Docker", "Downloads").
    virtual std::string name() const = 0;
    virtual UnusedCollection collect(const UnusedContext& context) const = 0;
};

}  // namespace velmora
