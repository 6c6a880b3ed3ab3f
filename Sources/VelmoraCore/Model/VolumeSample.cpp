/*
 * Turns one volume reading into a sample whose free figures lie between 0 and its total, then
 * derives used space, purgeable space and the free share from the stored fields. take drops or
 * clamps bad readings, while the derived figures guard themselves again, because a sample may also
 * hold figures from stored rows.
 */
#include "Model/VolumeSample.hpp"

#include <algorithm>

namespace velmora {

namespace {

// Two's-complement difference: stored rows are outside input, and a
// difference of two absurd figures must not stop the program.
std::int64_t wrappingDifference(std::int64_t a, std::int64_t b) {
    // Signed overflow is undefined in C++, whereas unsigned subtraction wraps: the smallest int64
    // minus 1 gives the largest.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

}  // namespace

std::int64_t VolumeSample::usedImportant() const {
    return wrappingDifference(totalBytes, availableImportant);
}

std::int64_t VolumeSample::usedRaw() const {
    return wrappingDifference(totalBytes, availableRaw);
}

std::int64_t VolumeSample::purgeable() const {
    if (availableImportant <= availableRaw) return 0;
    return wrappingDifference(availableImportant, availableRaw);
}

double VolumeSample::freeFraction() const {
    if (totalBytes <= 0) return 0;
    return static_cast<double>(availableImportant) / static_cast<double>(totalBytes);
}

std::optional<VolumeSample> VolumeSample::take(const std::string& path, VolumeSampleSource source,
                                               std::optional<std::string> scanId, Date now,
                                               const VolumeReading& reader) {
    auto readout = reader.read(path);
    if (!readout || readout->totalBytes <= 0) return std::nullopt;
    const std::int64_t total = readout->totalBytes;
    // An important figure of 0 or less falls back to the raw one: total 100, important 0 and raw
    // 30 store 30 in both fields, so purgeable gives 0.
    const std::int64_t important =
        readout->availableImportant > 0 ? readout->availableImportant : readout->availableRaw;
    VolumeSample sample;
    sample.volumeUUID = readout->volumeUUID;
    sample.takenAt = now;
    sample.totalBytes = total;
    // std::clamp needs a low bound no higher than the high one, which the check for a positive
    // total has ensured.
    sample.availableImportant = std::clamp<std::int64_t>(important, 0, total);
    sample.availableRaw = std::clamp<std::int64_t>(readout->availableRaw, 0, total);
    sample.fsEventId = reader.currentEventId();
    sample.source = source;
    sample.scanId = std::move(scanId);
    return sample;
}

}  // namespace velmora
