// get_storage_overview: one scan summarised (total indexed bytes, the
// category split with shares, the largest applications, developer-cache
// totals per detector, what is safe to reclaim without a prompt) with the
// capacity of the startup volume. The overview resources build their bodies
// with the same functions.
#pragma once

#include <cstdint>
#include <optional>

#include "IndexStore/ScanSummary.hpp"
#include "Tools/MCPTool.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

class StorageOverviewTool final : public MCPTool {
public:
    static constexpr std::int64_t toolTopApps = 10;

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

    // The payload for one scan with at most `topApps` application rows.
    // Throws ToolFailure.
    static JSONValue overview(const ScanSummary& scan, const ToolContext& context, std::int64_t topApps);

    // The startup volume read now, as the application shows it (the volume
    // of the home folder, named "Computer"); never fails.
    static JSONValue bootVolume();
    // The startup-volume object of a capacity reading, or the error object without one.
    static JSONValue bootVolume(const std::optional<VolumeCapacity>& capacity);
};

}  // namespace velmora
