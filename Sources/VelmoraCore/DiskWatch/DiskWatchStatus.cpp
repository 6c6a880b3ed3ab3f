// The disk-watch status rule and its texts.
#include "DiskWatch/DiskWatchStatus.hpp"

#include <algorithm>

#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora {

namespace {

std::string nonNegativeBytes(std::int64_t bytes) {
    // A negative figure, such as growth that has turned into shrinkage, is shown as zero.
    return GrowthExplainer::shortBytes(std::max<std::int64_t>(bytes, 0));
}

}  // namespace

DiskWatchStatus DiskWatchStatus::make(std::optional<std::int64_t> freeBytes, const DiskWatchSettings& settings,
                                      const std::vector<GrowthEvent>& openEvents) {
    if (!freeBytes) return measuring();
    const std::int64_t floor = settings.freeFloorBytes();
    // The same strict test as isBelowFloor: free space equal to the floor is not low, and a floor
    // of 0 turns the test off.
    if (floor > 0 && *freeBytes < floor) return lowSpace(*freeBytes, floor);
    const GrowthEvent* newest = nullptr;
    for (const auto& event : openEvents) {
        if (event.closedAt || event.kind != WatchEventKind::growth) continue;
        // When two events opened at the same moment, the one listed first is kept.
        if (newest == nullptr || event.openedAt > newest->openedAt) newest = &event;
    }
    if (newest != nullptr) return growing(newest->id, newest->deltaBytes);
    return calm(*freeBytes);
}

std::string DiskWatchStatus::pillText() const {
    switch (kind) {
        case Kind::calm:
        case Kind::lowSpace:
            return L10n::tr("{} free", nonNegativeBytes(freeBytes));
        case Kind::growing:
            return L10n::tr("Grew {}", nonNegativeBytes(deltaBytes));
        case Kind::measuring:
            // Leaves the switch for the shared return below, which also covers a value outside the
            // enumeration.
            break;
    }
    return L10n::tr("Measuring");
}

std::string DiskWatchStatus::helpText(const PlatformWords& words) const {
    switch (kind) {
        case Kind::calm:
            // The platform wording is applied before the translation lookup, so the adapted
            // sentence is what gets looked up.
            return L10n::tr(words.adapt("Free space on the startup disk"));
        case Kind::lowSpace:
            // Needs no guard against negative values when the status comes from make, which
            // reports low space just for a floor above 0.
            return L10n::tr("Free space is under your {} floor", GrowthExplainer::shortBytes(floorBytes));
        case Kind::growing:
            return L10n::tr("Grew past your daily limit. Click to see it in Time Range");
        case Kind::measuring:
            break;
    }
    return L10n::tr("Waiting for the first reading");
}

}  // namespace velmora
