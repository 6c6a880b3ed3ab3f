// What the disk-watch service does with the growth events a recorded sample
// touched: every growth event whose attribution is still pending is
// explained and the answer stored on it. For each event: read the volume's
// watch cursor (a read error counts as none), pick the replay's start point
// (the event's baseline sample, else the cursor), attribute, store the
// attribution, then drop the cursor when the attribution shows it can never
// be replayed from again.
//
// It compares with one scan of the index: its indexed sizes, its roots as the
// replay's roots and its developer-cache rows as fallback places. When no
// scan is named or the scan cannot be read it compares with nothing (every
// indexed size absent, no roots).
//
// Runs synchronously on the caller's background thread, bounded by the
// attributor's budgets per event. Never throws: a failed read is logged, a
// failed store call shows in the outcome with its error for the caller to
// report; the other events are still attributed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChangeJournal/FSEventsJournalReading.hpp"
#include "DiskWatch/BoundedSizing.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/GrowthAttributor.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

class PendingGrowthAttributor {
public:
    struct Setup {
        std::shared_ptr<FSEventsJournalReading> journal;
        std::shared_ptr<const BoundedSizing> sizer;
        std::string home;
        GrowthAttributor::Budgets budgets;
        GrowthAttributor::Clock clock = GrowthAttributor::systemClock();
        // The places of this system unless given.
        std::optional<GrowthAttributor::Places> places;
    };

    // What happened to one event.
    struct Outcome {
        std::int64_t eventId = 0;
        GrowthAttribution attribution;
        // The attribution reached the index.
        bool stored = false;
        // The volume's watch cursor was deleted.
        bool cursorDeleted = false;
        // Why storing the attribution or applying the cursor policy failed.
        std::optional<std::string> storeError;
    };

    // Reads the scan once (its summary, lookup and developer caches); never
    // throws.
    PendingGrowthAttributor(std::shared_ptr<IndexStore> store, const std::optional<std::string>& scanId,
                            Setup setup);

    // The growth events among `events` whose attribution is pending, in order.
    // `localSnapshotCount` goes into every attribution as given.
    std::vector<Outcome> attributePending(
        const std::vector<GrowthEvent>& events,
        std::optional<std::int64_t> localSnapshotCount = std::nullopt) const;

    // One event, whatever its state.
    Outcome attribute(const GrowthEvent& event,
                      std::optional<std::int64_t> localSnapshotCount = std::nullopt) const;

    const std::vector<std::string>& roots() const { return roots_; }
    const std::vector<std::string>& devCachePaths() const { return devCachePaths_; }

private:
    std::shared_ptr<IndexStore> store_;
    std::optional<GrowthAttributor> attributor_;
    std::vector<std::string> roots_;
    std::vector<std::string> devCachePaths_;
};

}  // namespace velmora
