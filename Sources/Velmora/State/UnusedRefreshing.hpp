// Where the application state gets the unused items of a scan: the items
// stored in the index, and a new evaluation by the unused engine that reports
// each collector as it finishes and the collectors finished so far.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Unused/Engine/UnusedEngine.hpp"
#include "Unused/UnusedRunSummary.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

class IndexStore;

class UnusedRefreshing {
public:
    using OnCollector = UnusedEngine::OnCollector;
    using OnPartial = UnusedEngine::OnPartial;

    struct Result {
        std::vector<UnusedItem> items;
        std::optional<UnusedRunSummary> run;
    };

    virtual ~UnusedRefreshing() = default;

    // The items and the run stored for the scan, as stored; off the main
    // thread. A failed read gives nothing stored and never throws.
    virtual Result load(const std::string& scanId) = 0;
    // Evaluates the scan anew and stores its report in the index; off the
    // main thread. Both callbacks are called from the evaluation's threads,
    // possibly at once. Throws when the evaluation fails, and
    // CancellationError when `stop` was requested (nothing is stored then).
    virtual void refresh(const std::string& scanId, const OnCollector& onCollector,
                         const OnPartial& onPartial, std::stop_token stop) = 0;

    // The index's stored items, and the unused engine with this system's
    // collectors and the standard thresholds.
    static std::shared_ptr<UnusedRefreshing> system(std::shared_ptr<IndexStore> store);
};

}  // namespace velmora
