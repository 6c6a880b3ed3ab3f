// Values and a temporary index shared by the ledger tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Action/ReclaimItemOutcome.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Ledger/FreeSpaceReading.hpp"
#include "Model/Date.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// 2026-03-04 10:00:00 UTC plus whole seconds.
inline Date at(long long seconds) {
    return Date{std::chrono::seconds{1'772'618'400 + seconds}};
}

inline FreeSpaceReading reading(std::int64_t available, long long second = 0) {
    // Available and raw figures are equal here, so nothing is purgeable; a test that needs a
    // purgeable part builds its reading by hand.
    return FreeSpaceReading{available, available, at(second)};
}

inline ReclaimPlanItem planItem(const std::string& path, std::int64_t size,
                                CleanCommand command = CleanCommand::removeDirectory()) {
    return ReclaimPlanItem{ReclaimPlanItem::fileURL(path), size, ReclaimSafety::auto_, std::move(command),
                           ReclaimSource::path("item")};
}

inline ReclaimItemOutcome outcomeOf(const std::string& path, std::int64_t size,
                                    ReclaimItemOutcome::Status status) {
    // The item carries planItem's default remove-directory command whatever the status is.
    return ReclaimItemOutcome{planItem(path, size), status};
}

// A fresh index in a temporary folder.
struct TempIndex {
    // Declared before store: members are built in this order and destroyed in reverse, so the
    // folder exists when the index opens and this handle on the index is dropped first.
    TempDir dir;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir / "index.sqlite");
};

// Decimal units: 1 GB is 1,000 MB, not 1,024.
inline constexpr std::int64_t GB = 1'000'000'000;
inline constexpr std::int64_t MB = 1'000'000;

}  // namespace velmora::test
