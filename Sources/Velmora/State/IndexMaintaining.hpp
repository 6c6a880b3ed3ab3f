// What the Index settings' model asks of the core's compaction service: the
// figures, the reason against compacting now, the compaction itself and the
// thresholds. `over` backs it with IndexMaintenance on the application's
// store; tests script their own.
#pragma once

#include <future>
#include <memory>
#include <optional>

#include "IndexStore/IndexMaintenance.hpp"

namespace velmora {

class IndexMaintaining {
public:
    virtual ~IndexMaintaining() = default;

    // Throws when the figures cannot be read.
    virtual IndexFileStats stats() const = 0;
    virtual std::optional<IndexCompactError> preflight(const IndexFileStats& stats) const = 0;
    // The compaction on a thread of its own.
    virtual std::future<IndexCompactResult> compact() const = 0;
    virtual IndexCompactThresholds thresholds() const = 0;

    // The core's service on `store`: the application's has the standard
    // thresholds and a 10-second lock wait; `freeSpace` empty means the
    // index's own volume probe.
    static std::shared_ptr<IndexMaintaining> over(
        std::shared_ptr<IndexStore> store, IndexMaintenance::FreeSpace freeSpace = {},
        double lockTimeout = 10.0, IndexCompactThresholds thresholds = IndexCompactThresholds::standard());
};

}  // namespace velmora
