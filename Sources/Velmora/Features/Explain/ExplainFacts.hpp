// Everything the explain panel knows of one path before any model words it:
// the index's context, the folder investigation of an indexed folder, the
// developer-cache row and the unused item that cover the path, and the
// single-item planner's plan or refusal. Gathered once per load off the GUI
// thread from values copied from the state; then only read. The texts the
// panel shows are derived from the facts on demand.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Explain/ReclaimActionText.hpp"
#include "Explain/SingleItemPlanResult.hpp"
#include "Explain/SingleItemRefusal.hpp"
#include "Model/Date.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Query/FolderInvestigation.hpp"
#include "Query/PathContext.hpp"
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

class IndexStore;

struct ExplainFacts {
    using Row = std::pair<std::string, std::string>;

    std::string path;  // as handed to the panel; may end in "/"
    std::optional<PathContext> context;
    std::optional<FolderInvestigation> investigation;
    std::optional<DevCacheRecord> devCache;
    std::optional<UnusedItem> unused;
    SingleItemPlanResult planResult = SingleItemPlanResult::refused(SingleItemRefusal::noScan());
    std::optional<std::int64_t> sizeBytes;

    // What the facts read of the world besides their inputs.
    struct Environment {
        std::string home;
        Date now;
        // The temporary folder and the user of the never-touched check.
        std::string tmpRoot = "/tmp";
        std::uint32_t userID = 0;

        static Environment system();
    };

    // Never throws: a failing step leaves only its own field empty.
    static ExplainFacts load(const std::string& path, std::optional<std::int64_t> allocSize,
                             std::shared_ptr<IndexStore> store, const std::optional<std::string>& scanId,
                             const std::vector<DevCacheRecord>& devCaches, const std::vector<UnusedItem>& unusedItems,
                             const Environment& environment);

    // The path without one final "/" ("/" stays "/").
    static std::string normalized(const std::string& path);

    std::string whatLine() const;
    std::optional<std::string> owner() const;
    std::vector<Row> whatDetails(const Environment& environment) const;
    std::optional<std::string> neverTouched(const Environment& environment) const;
    std::string insideLine() const;
    std::vector<Row> insideDetails() const;
    std::optional<ReclaimActionText> action() const;
    std::string safeLine() const;
    std::vector<Row> safeDetails() const;
    // Where the plan's tier comes from; empty for a refusal.
    std::string tierSource() const;
};

// The short caption of a refusal on the panel's pill ("Gone", "No scan", …).
std::string pillLabel(const SingleItemRefusal& refusal);

}  // namespace velmora
