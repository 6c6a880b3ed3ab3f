// The growth explanation of a subject, computed on the caller's thread. An
// event's stored explanation is read when it decodes; otherwise its
// attribution's folders are explained against the scan (or by the explainer
// alone without one). A period needs a scan: without one it throws
// ExplainGrowthError; index failures throw IndexStoreError.
#pragma once

#include <optional>
#include <string>

#include "Features/Explain/GrowthExplainSubject.hpp"
#include "Investigation/GrowthExplanation.hpp"

namespace velmora {

class IndexStore;

namespace ExplainGrowthView {

GrowthExplanation explain(const GrowthExplainSubject& subject, IndexStore& store,
                          const std::optional<std::string>& scanId);

}  // namespace ExplainGrowthView

}  // namespace velmora
