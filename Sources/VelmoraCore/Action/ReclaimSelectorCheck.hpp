// Whether a selector names something before a plan is built from it: a
// developer-cache selector must name one of the detectors exactly (with its
// case) or one the scan holds rows of, an application selector an
// application the scan holds files of.
// A selector that names nothing would give an empty plan that reads as
// "nothing to reclaim"; its refusal lists the names that are known instead,
// and quotes the name it was given in the visible form. velmora-scan and the
// MCP tools refuse with the same sentence.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimSelector.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

struct ReclaimSelectorCheck {
    // How many known names a refusal lists before "and N more".
    static constexpr std::size_t namesShown = 20;

    // The refusal of a developer-cache selector whose name no detector has;
    // nothing for any other selector.
    static std::optional<std::string> unknownDetector(const ReclaimSelector& selector);
    // The refusal of an application selector that names no application of
    // the scan (the scan's applications listed, or the sentence of a scan not
    // classified yet); nothing for any other selector. Throws readFailed.
    static std::optional<std::string> unknownApp(IndexStore& store, const std::string& scanId,
                                                 const ReclaimSelector& selector);
    // The refusal of the first selector that names nothing, of either kind
    // (a developer-cache selector names something too when the scan holds
    // rows of that detector, as an index of another build may); nothing
    // when every one names something. Throws readFailed.
    static std::optional<std::string> firstRefusal(IndexStore& store, const std::string& scanId,
                                                   const std::vector<ReclaimSelector>& selectors);
};

}  // namespace velmora
