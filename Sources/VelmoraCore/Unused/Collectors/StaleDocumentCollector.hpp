// Proposes large documents and media files in the home folder (outside
// Downloads, libraries, hidden folders and packages) that nobody has opened
// or changed for a long time, from the scan's largest files of those
// categories, with desktop-search evidence where a reader provides it.
#pragma once

#include "Unused/UnusedCollector.hpp"

namespace velmora {

class StaleDocumentCollector : public UnusedCollector {
public:
    std::string name() const override { return "Documents"; }
    UnusedCollection collect(const UnusedContext& context) const override;
};

}  // namespace velmora
