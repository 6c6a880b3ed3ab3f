// What the Docker card shows, from the model's snapshot and the rows: the
// Docker rows among the scan's rows, the prunable and header totals, the
// status pill, the engine section (the part rows, or the engine's state with
// the whole-image rows, or the checking line) and whether there is a card at
// all. Pure.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "Docker/DockerPruneKind.hpp"
#include "Docker/DockerUsage.hpp"
#include "Features/DevCaches/DockerPanelSnapshot.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora::DockerPanelFigures {

struct StatusPill {
    std::string text;
    std::string tone;  // the pill tones' names: "blue", "grey"
    bool operator==(const StatusPill&) const = default;
};

// One prunable part under a running engine; `hairline` before every row but the images row.
struct PartRow {
    DockerPruneKind kind;
    DockerUsageEntry entry;
    std::optional<DevCacheRecord> record;
    bool hairline = false;
};

struct Section {
    enum class Kind { none, parts, engine, checking };
    Kind kind = Kind::none;
    std::vector<PartRow> parts;               // parts
    std::optional<DockerEngineState> state;   // engine
    std::vector<DevCacheRecord> wholeImages;  // engine: the rows of a disk image file
};

// The rows of the Docker detector, in their order.
std::vector<DevCacheRecord> dockerRows(const std::vector<DevCacheRecord>& rows);
// Whether the row is one of a disk image file (its path is a file path).
bool isWholeImage(const DevCacheRecord& row);
// The prune-part rows' bytes: the whole-image rows left out.
std::int64_t prunableBytes(const std::vector<DevCacheRecord>& rows);
std::int64_t headerTotal(const std::vector<DevCacheRecord>& rows);
// None before a check or without a disk image.
std::optional<StatusPill> statusPill(const std::optional<DockerPanelSnapshot>& snapshot);
Section engineSection(const std::optional<DockerPanelSnapshot>& snapshot,
                      const std::vector<DevCacheRecord>& rows, bool isChecking);
// No card without a disk image, another engine's image or a row.
bool showsCard(const std::optional<DockerPanelSnapshot>& snapshot, const std::vector<DevCacheRecord>& rows);

// The plan that reviews one row: a stored row's plan from the index (as
// `planForPaths` builds it); a row built in memory while the index was busy
// becomes a plan of its own items alone, with a fresh id, for the row's scan.
// Nothing when the row's items do not decode.
struct ReviewWorld {
    std::function<std::optional<ReclaimPlan>(const std::set<std::string>&)> planForPaths;
    std::function<std::string()> makeId;
    std::function<std::chrono::system_clock::time_point()> now;
};
std::optional<ReclaimPlan> reviewPlan(const DevCacheRecord& row, const std::vector<DevCacheRecord>& stored,
                                      const ReviewWorld& world);

}  // namespace velmora::DockerPanelFigures
