// Where the application state gets the unused items of a scan: the items
// stored in the index, and a new evaluation that reports each collector as
// it finishes. Until the Unused page lands no collector runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Model/UnusedItem.hpp"
#include "Model/UnusedRunSummary.hpp"
#include "Unused/UnusedEngine.hpp"

namespace velmora {

class IndexStore;

class UnusedRefreshing {
public:
    using OnCollector = std::function<void(const UnusedEngine::CollectorReport&)>;

    struct Result {
        std::vector<UnusedItem> items;
        std::optional<UnusedRunSummary> run;
    };

    virtual ~UnusedRefreshing() = default;

    // The items stored for the scan; both run off the main thread and never throw.
    virtual Result load(const std::string& scanId) = 0;
    // A new evaluation of the scan; `onCollector` is called from the
    // evaluation's threads.
    virtual Result refresh(const std::string& scanId, const OnCollector& onCollector, std::stop_token stop) = 0;
    // Whether a new evaluation runs collectors; one that does not only reads
    // what is stored, and the scan log says nothing of it.
    virtual bool runsCollectors() const { return true; }

    // The index's stored items, and an evaluation with no collectors (it
    // runs none, so it says so through runsCollectors).
    static std::shared_ptr<UnusedRefreshing> system(std::shared_ptr<IndexStore> store);
};

}  // namespace velmora
