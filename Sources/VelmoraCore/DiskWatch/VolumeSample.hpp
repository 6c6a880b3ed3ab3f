// One measurement of a volume's capacity and free space at one moment, with
// the file-system event history's newest id at that moment. The disk watch
// stores samples in `volume_samples` and judges growth and low space from
// them; growth explanations, the MCP tools and the app read them back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "DiskWatch/VolumeReading.hpp"
#include "DiskWatch/VolumeSampleSource.hpp"
#include "Model/Date.hpp"
#include "Model/DiskFigures.hpp"

namespace velmora {

struct VolumeSample {
    std::optional<std::int64_t> id;  // absent until the sample is stored
    std::string volumeUUID;
    Date takenAt{};
    std::int64_t totalBytes = 0;
    std::int64_t availableImportant = 0;  // free space, purgeable space counted as free
    std::int64_t availableRaw = 0;        // free space as the file system reports it
    std::optional<std::uint64_t> fsEventId;
    VolumeSampleSource source = VolumeSampleSource::timer;
    std::optional<std::string> scanId;  // only for scanEnd
    // Used space as df counts it (root's reserve is not used); absent in
    // samples taken before it was kept.
    std::optional<std::int64_t> usedBytes{};

    bool operator==(const VolumeSample&) const = default;

    // Used space: `usedBytes`, else total less available; the raw figure
    // adds what the file system counts as purgeable. They wrap rather than
    // trap on absurd stored values.
    std::int64_t usedImportant() const;
    std::int64_t usedRaw() const;
    // Used space as the watch's charts and changes take it: `usedBytes`,
    // else total less available, kept within 0...total. A share is never
    // drawn from it (figures() gives the share).
    std::int64_t chartedUsed() const;
    // availableImportant - availableRaw when positive, else 0.
    std::int64_t purgeable() const;
    // availableImportant / totalBytes; 0 for an empty or negative total.
    double freeFraction() const;
    // Used, free, reserved, total and the used share by df's rule, as every
    // view shows them; nothing for a sample stored without its used figure.
    std::optional<DiskFigures> figures() const {
        return DiskFigures::make(totalBytes, availableImportant, usedBytes);
    }

    // An unsaved sample of the volume that holds the path: nothing when the
    // reader gives no readout or a total of 0 or less. The free figures are
    // clamped into 0...total (important falls back to raw when not positive),
    // and so is the used figure; the event id is read after the volume.
    // The travelling form: the field names as keys, id, fsEventId, scanId and
    // usedBytes only when present, the source as its text, the time as
    // "2025-01-02T03:04:05.678Z".
    nlohmann::json toJSON() const;
    // Throws nlohmann::json::exception or std::invalid_argument when the
    // object is not a sample.
    static VolumeSample fromJSON(const nlohmann::json& object);

    static std::optional<VolumeSample> take(const std::string& path, VolumeSampleSource source,
                                            std::optional<std::string> scanId, Date now,
                                            const VolumeReading& reader);
};

}  // namespace velmora
