/*
 * Takes a free-space reading of a volume and converts readings to and from the JSON they are
 * stored as. current fills both figures with the same clamped value, so the purgeable difference
 * of such a reading is 0. A reading loaded from JSON may hold two different figures or lack the
 * raw one, and purgeableBytes handles both cases.
 */
#include "Ledger/FreeSpaceReading.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

using nlohmann::json;

std::int64_t FreeSpaceReading::purgeableBytes() const {
    if (!rawAvailableBytes) return 0;
    const std::int64_t difference = availableBytes - *rawAvailableBytes;
    // A raw figure above the available one gives 0: 80 available and 100 raw is not -20 purgeable.
    return difference > 0 ? difference : 0;
}

std::optional<FreeSpaceReading> FreeSpaceReading::current(const std::string& path) {
    const auto capacity = VolumeCapacity::current(path);
    // A total of 0 or less is treated as a failed read, which also guarantees the clamp below a
    // lower bound no greater than its upper one.
    if (!capacity || capacity->totalBytes <= 0) return std::nullopt;
    const std::int64_t available =
        std::clamp<std::int64_t>(capacity->availableBytes, 0, capacity->totalBytes);
    // The space available to the user (f_bavail) is both the important and the
    // plain figure here: the system keeps no purgeable space.
    const auto now =
        std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    return FreeSpaceReading{available, available, now};
}

json FreeSpaceReading::toJSON() const {
    json object = {{"availableBytes", availableBytes}, {"takenAt", StoredDateCodec::text(takenAt)}};
    // The key is left out when the raw figure is unknown, which keeps unknown distinct from a
    // measured 0.
    if (rawAvailableBytes) object["rawAvailableBytes"] = *rawAvailableBytes;
    return object;
}

FreeSpaceReading FreeSpaceReading::fromJSON(const json& object) {
    if (!object.is_object()) throw std::invalid_argument("A free-space reading is not an object.");
    const auto available = object.find("availableBytes");
    const auto taken = object.find("takenAt");
    // Only JSON integers pass, so a figure written as 1.5 or as text is refused instead of being
    // converted.
    if (available == object.end() || !available->is_number_integer() || taken == object.end() ||
        !taken->is_string()) {
        throw std::invalid_argument("A free-space reading lacks its figure or date.");
    }
    const auto date = StoredDateCodec::date(taken->get<std::string>());
    if (!date) throw std::invalid_argument("A free-space reading has no valid date.");
    FreeSpaceReading reading{available->get<std::int64_t>(), std::nullopt, *date};
    // A missing key and an explicit null both mean that the raw figure is unknown; another type is
    // an error.
    if (const auto raw = object.find("rawAvailableBytes"); raw != object.end() && !raw->is_null()) {
        if (!raw->is_number_integer())
            throw std::invalid_argument("A free-space reading's raw figure is not a number.");
        reading.rawAvailableBytes = raw->get<std::int64_t>();
    }
    return reading;
}

}  // namespace velmora
