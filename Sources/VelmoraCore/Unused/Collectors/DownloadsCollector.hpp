// Proposes large files in the Downloads folder that were never opened or
// were added long ago. The files come from the scan's index (a scan that did
// not cover Downloads while the folder holds files gets a note asking for
// access); desktop-search records add the usage and origin evidence where a
// reader provides them, and say through the gate's note when none can.
#pragma once

#include "Unused/UnusedCollector.hpp"

namespace velmora {

class DownloadsCollector : public UnusedCollector {
public:
    std::string name() const override { return "Downloads"; }
    UnusedCollection collect(const UnusedContext& context) const override;
};

}  // namespace velmora
