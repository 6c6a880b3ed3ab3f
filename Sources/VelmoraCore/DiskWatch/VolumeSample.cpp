/*
 * Derives used, purgeable and free-share figures from a capacity sample, carries samples to and
 * from JSON, and builds new ones from a volume reader. take() clamps the reader's figures into
 * 0...total, while fromJSON() keeps the numbers as they come, so the derived figures must also
 * cope with negative or oversized values. usedImportant() is the base that usedRaw() and
 * chartedUsed() build on.
 */
#include "DiskWatch/VolumeSample.hpp"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// Two's-complement difference: stored rows are outside input, and a
// difference of two absurd figures must not stop the program.
std::int64_t wrappingDifference(std::int64_t a, std::int64_t b) {
    // Signed overflow is undefined, so the subtraction runs on unsigned values, where it wraps:
    // the smallest int64 less 1 becomes the largest.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

}  // namespace

std::int64_t VolumeSample::usedImportant() const {
    if (usedBytes) return *usedBytes;
    return wrappingDifference(totalBytes, availableImportant);
}

// With total 100, important 40, raw 30 and a stored used figure of 55, this gives 55 - (30 - 40) =
// 65; without the stored figure, 60 + 10 = 70.
std::int64_t VolumeSample::usedRaw() const {
    // Equal to total less raw when no used figure is stored.
    return wrappingDifference(usedImportant(), wrappingDifference(availableRaw, availableImportant));
}

std::int64_t VolumeSample::chartedUsed() const {
    // std::clamp needs its upper bound not below the lower one, so a negative total is raised to 0
    // first: a total of -5 gives 0.
    return std::clamp<std::int64_t>(usedImportant(), 0, std::max<std::int64_t>(totalBytes, 0));
}

std::int64_t VolumeSample::purgeable() const {
    if (availableImportant <= availableRaw) return 0;
    return wrappingDifference(availableImportant, availableRaw);
}

double VolumeSample::freeFraction() const {
    if (totalBytes <= 0) return 0;
    return static_cast<double>(availableImportant) / static_cast<double>(totalBytes);
}

nlohmann::json VolumeSample::toJSON() const {
    // fromJSON() accepts exactly 24 characters, so the codec's text has to be 23 long for a sample
    // to survive the round trip.
    std::string time = StoredDateCodec::text(takenAt);
    time[10] = 'T';
    nlohmann::json object = nlohmann::json::object();
    if (id) object["id"] = *id;
    object["volumeUUID"] = volumeUUID;
    object["takenAt"] = time + "Z";
    object["totalBytes"] = totalBytes;
    object["availableImportant"] = availableImportant;
    object["availableRaw"] = availableRaw;
    if (fsEventId) object["fsEventId"] = *fsEventId;
    object["source"] = rawValue(source);
    if (scanId) object["scanId"] = *scanId;
    if (usedBytes) object["usedBytes"] = *usedBytes;
    return object;
}

VolumeSample VolumeSample::fromJSON(const nlohmann::json& object) {
    VolumeSample sample;
    // For the optional fields a missing key and a null mean the same; a value of the wrong type
    // still throws.
    if (auto it = object.find("id"); it != object.end() && !it->is_null())
        sample.id = it->get<std::int64_t>();
    sample.volumeUUID = object.at("volumeUUID").get<std::string>();
    const auto time = object.at("takenAt").get<std::string>();
    std::optional<Date> takenAt;
    // The length is tested first, so indexes 10 and 23 exist when they are read.
    if (time.size() == 24 && time[10] == 'T' && time[23] == 'Z')
        takenAt = StoredDateCodec::date(time.substr(0, 23));
    if (!takenAt) throw std::invalid_argument("takenAt is not a date");
    sample.takenAt = *takenAt;
    sample.totalBytes = object.at("totalBytes").get<std::int64_t>();
    sample.availableImportant = object.at("availableImportant").get<std::int64_t>();
    sample.availableRaw = object.at("availableRaw").get<std::int64_t>();
    if (auto it = object.find("fsEventId"); it != object.end() && !it->is_null())
        sample.fsEventId = it->get<std::uint64_t>();
    auto source = volumeSampleSourceFromRaw(object.at("source").get<std::string>());
    if (!source) throw std::invalid_argument("unknown sample source");
    sample.source = *source;
    if (auto it = object.find("scanId"); it != object.end() && !it->is_null())
        sample.scanId = it->get<std::string>();
    if (auto it = object.find("usedBytes"); it != object.end() && !it->is_null())
        sample.usedBytes = it->get<std::int64_t>();
    return sample;
}

std::optional<VolumeSample> VolumeSample::take(const std::string& path, VolumeSampleSource source,
                                               std::optional<std::string> scanId, Date now,
                                               const VolumeReading& reader) {
    auto readout = reader.read(path);
    // A positive total also makes 0...total a valid range for the clamps below.
    if (!readout || readout->totalBytes <= 0) return std::nullopt;
    const std::int64_t total = readout->totalBytes;
    // With total 100, important 0 and raw 30, both free figures become 30 and purgeable() is 0.
    const std::int64_t important =
        readout->availableImportant > 0 ? readout->availableImportant : readout->availableRaw;
    VolumeSample sample;
    sample.volumeUUID = readout->volumeUUID;
    sample.takenAt = now;
    sample.totalBytes = total;
    sample.availableImportant = std::clamp<std::int64_t>(important, 0, total);
    sample.availableRaw = std::clamp<std::int64_t>(readout->availableRaw, 0, total);
    if (readout->usedBytes) sample.usedBytes = std::clamp<std::int64_t>(*readout->usedBytes, 0, total);
    // A missing event id does not stop the sample; the field just stays empty.
    sample.fsEventId = reader.currentEventId();
    sample.source = source;
    sample.scanId = std::move(scanId);
    return sample;
}

}  // namespace velmora
