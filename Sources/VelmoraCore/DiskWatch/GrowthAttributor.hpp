// Where one growth event's bytes went: replays the change history from the
// event's start point and counts events per folder, or falls back to the
// usual places and the scan's developer caches; measures every candidate live
// under one shared deadline, subtracts what the index recorded, keeps the
// largest growth until it explains the coverage share, and grades the result.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ChangeJournal/FSEventsJournalReading.hpp"
#include "ChangeJournal/JournalBudget.hpp"
#include "DiskWatch/AttributionSource.hpp"
#include "DiskWatch/BoundedSizing.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/WatchCursor.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/Date.hpp"

namespace velmora {

class GrowthAttributor {
public:
    using IndexedSize = std::function<std::optional<std::int64_t>(const std::string& path)>;
    using Clock = std::function<Date()>;

    struct Budgets {
        JournalBudget journal{2'000'000, 10};
        double sizingSeconds = 10;
        int topFolders = 40;
        double coverage = 0.9;

        friend bool operator==(const Budgets&, const Budgets&) = default;
    };

    // The places of one system: where growth usually lands (below home, in
    // order; a "*" in the last part is a name pattern), the applications
    // folder when there is one, and the folders never attributed (absolute).
    struct Places {
        std::vector<std::string> hotFolderRelativePaths;
        std::optional<std::string> applicationsPath;
        std::vector<std::string> excluded;

        // This system's places for the home folder: the product's folder,
        // ".Trash" and the home Trash are never attributed; no applications
        // folder.
        static Places system(const std::string& home);
        // The places of the Mac, for checking the documented examples.
        static Places macOS(const std::string& home);
    };

    struct JournalStart {
        std::uint64_t eventId = 0;
        std::string volumeUUID;

        friend bool operator==(const JournalStart&, const JournalStart&) = default;
    };

    struct Candidate {
        std::string path;
        AttributionSource source = AttributionSource::hotFolder;
        std::optional<std::int64_t> events;
    };

    GrowthAttributor(std::shared_ptr<FSEventsJournalReading> journal, std::shared_ptr<const BoundedSizing> sizer,
                     IndexedSize indexedSize, const std::string& home, Budgets budgets, Clock clock,
                     std::optional<std::string> indexScanId = std::nullopt,
                     std::optional<Date> indexedAt = std::nullopt,
                     std::optional<Places> places = std::nullopt);

    // Compares with one scan of the index; throws the index's read errors.
    static GrowthAttributor fromScan(IndexStore& store, const std::string& scanId,
                                     std::shared_ptr<FSEventsJournalReading> journal,
                                     std::shared_ptr<const BoundedSizing> sizer, const std::string& home,
                                     Budgets budgets, Clock clock, std::optional<Places> places = std::nullopt);

    // The allocated bytes the scan recorded at and below a path, through its
    // current folder rollups; absent outside the scan's roots or when the
    // rollups are not current. Throws the index's read errors.
    static IndexedSize indexedSizeLookup(IndexStore& store, const std::string& scanId);

    // Never throws.
    GrowthAttribution attribute(std::int64_t eventDeltaBytes, const std::optional<JournalStart>& start,
                                const std::string& volumeUUID, const std::vector<std::string>& roots,
                                const std::vector<std::string>& devCachePaths,
                                std::optional<std::int64_t> localSnapshotCount) const;

    // The folder one event counts for; absent for the home folder itself and
    // for anything in an excluded folder.
    static std::optional<std::string> bucket(const std::string& path, bool isFile, const std::string& home,
                                             const std::vector<std::string>& excluded);

    // The fallback candidates, in order, without duplicates or excluded paths.
    static std::vector<Candidate> hotFolders(const std::string& home, const std::vector<std::string>& devCachePaths,
                                             const Places& places);

    // The baseline sample's event id when it is of this volume, else the
    // cursor's when that is.
    static std::optional<JournalStart> journalStart(const std::optional<VolumeSample>& baseline,
                                                    const std::optional<WatchCursor>& cursor,
                                                    const std::string& volumeUUID);

    // Deletes the volume's watch cursor when the attribution shows its event
    // id can never be replayed from again; true when it did. Throws writeFailed.
    static bool applyAttributionCursorPolicy(IndexStore& store, const GrowthAttribution& attribution,
                                             const std::string& volumeUUID);

    static Clock systemClock();

private:
    struct Measured {
        std::vector<GrowthAttributionRow> rows;
        bool truncated = false;
    };

    Measured measure(const std::vector<Candidate>& candidates, Date deadline) const;
    std::vector<GrowthAttributionRow> cut(std::vector<GrowthAttributionRow> rows, std::int64_t eventDelta) const;
    bool isExcluded(const std::string& path) const;

    std::shared_ptr<FSEventsJournalReading> journal_;
    std::shared_ptr<const BoundedSizing> sizer_;
    IndexedSize indexedSize_;
    std::string home_;
    Budgets budgets_;
    Clock clock_;
    std::optional<std::string> indexScanId_;
    std::optional<Date> indexedAt_;
    Places places_;
};

}  // namespace velmora
