// The Docker card's figures.
#include "Features/DevCaches/DockerPanelFigures.hpp"

#include <algorithm>

#include "Action/ReclaimPlanBuilder.hpp"
#include "Features/DevCaches/DockerPanelModel.hpp"
#include "Model/L10n.hpp"

namespace velmora::DockerPanelFigures {

// Derives what a Docker card shows from a check's snapshot and a list of rows, without keeping any
// state. The row filter comes first, and the totals, the engine section and the card's visibility
// work on its result. A row's path decides its role: a file path stands for a whole disk image,
// while one that parses as a prune kind belongs to that part.
std::vector<DevCacheRecord> dockerRows(const std::vector<DevCacheRecord>& rows) {
    std::vector<DevCacheRecord> docker;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(docker), [](const DevCacheRecord& row) {
        return row.detectorName == DockerPanelModel::detectorName;
    });
    return docker;
}

bool isWholeImage(const DevCacheRecord& row) {
    return row.path.starts_with('/');
}

std::int64_t prunableBytes(const std::vector<DevCacheRecord>& rows) {
    std::int64_t total = 0;
    for (const auto& row : rows) {
        // With a whole-image row of 60 bytes and a part row of 5, this gives 5 while headerTotal()
        // gives 65.
        if (!isWholeImage(row)) total += row.sizeBytes;
    }
    return total;
}

std::int64_t headerTotal(const std::vector<DevCacheRecord>& rows) {
    std::int64_t total = 0;
    for (const auto& row : rows) total += row.sizeBytes;
    return total;
}

std::optional<StatusPill> statusPill(const std::optional<DockerPanelSnapshot>& snapshot) {
    if (!snapshot || !snapshot->inspection.image) return std::nullopt;
    using Kind = DockerEngineState::Kind;
    switch (snapshot->inspection.state.kind) {
        case Kind::running:
            return StatusPill{L10n::tr("Running"), "blue"};
        case Kind::daemonDown:
        case Kind::otherEngine:
            return StatusPill{L10n::tr("Not running"), "grey"};
        case Kind::cannotStart:
        case Kind::noBreakdown:
            return StatusPill{L10n::tr("No details"), "grey"};
        // Leaves the switch for the pill at the end, which also answers a kind outside the listed
        // ones.
        case Kind::notInstalled:
            break;
    }
    return StatusPill{L10n::tr("No docker command"), "grey"};
}

namespace {

std::optional<DevCacheRecord> partRecord(const std::vector<DevCacheRecord>& rows, DockerPruneKind kind) {
    for (const auto& row : rows) {
        const auto rowKind = DockerPruneKind::fromURL(row.path);
        // The first row of the kind wins; paths that do not parse, such as file paths, are passed
        // over.
        if (rowKind && *rowKind == kind) return row;
    }
    return std::nullopt;
}

}  // namespace

Section engineSection(const std::optional<DockerPanelSnapshot>& snapshot,
                      const std::vector<DevCacheRecord>& rows, bool isChecking) {
    Section section;
    if (!snapshot) {
        // Before the first result, rows already known are enough to show the checking line, even
        // if no check runs yet.
        if (!rows.empty() || isChecking) section.kind = Section::Kind::checking;
        return section;
    }
    // Without a disk image the section stays none, whatever rows were given.
    if (!snapshot->inspection.image) return section;
    const auto& state = snapshot->inspection.state;
    // A running engine without usage details falls through to the engine section below, so its
    // state is shown instead of an empty list.
    if (state.kind == DockerEngineState::Kind::running && state.engine()) {
        section.kind = Section::Kind::parts;
        for (const auto kind : DockerPruneKind::allCases()) {
            const auto& entry = state.engine()->usage.entry(kind);
            // Parts that the usage does not report are left out; the others keep the order of
            // allCases().
            if (!entry) continue;
            section.parts.push_back({kind, *entry, partRecord(rows, kind), kind != DockerPruneKind::images});
        }
        return section;
    }
    section.kind = Section::Kind::engine;
    section.state = state;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(section.wholeImages), isWholeImage);
    return section;
}

bool showsCard(const std::optional<DockerPanelSnapshot>& snapshot, const std::vector<DevCacheRecord>& rows) {
    if (!rows.empty()) return true;
    return snapshot && (snapshot->inspection.image || !snapshot->others.empty());
}

std::optional<ReclaimPlan> reviewPlan(const DevCacheRecord& row, const std::vector<DevCacheRecord>& stored,
                                      const ReviewWorld& world) {
    const bool isStored = std::any_of(stored.begin(), stored.end(),
                                      [&](const DevCacheRecord& each) { return each.path == row.path; });
    // Stored rows are matched by path alone, and the plan is then built from the index, not from
    // the row passed in.
    if (isStored) return world.planForPaths({row.path});
    auto items = ReclaimPlanBuilder::items(row);
    // Stops before an id is made, so a plan without items is never returned.
    if (items.empty()) return std::nullopt;
    ReclaimPlan plan;
    plan.id = world.makeId();
    plan.scanId = row.scanId;
    plan.createdAt = world.now();
    plan.items = std::move(items);
    return plan;
}

}  // namespace velmora::DockerPanelFigures
