// list_scans: every scan of the index, newest first, with its state and
// drive, and the default scan the other tools use when none is named.
#pragma once

#include <memory>

#include "Tools/MCPTool.hpp"
#include "Volumes/MountedVolumeReading.hpp"

namespace velmora {

class ListScansTool final : public MCPTool {
public:
    // `volumes` tells which drives are connected; by default the system's,
    // read again once a drive is mounted or unmounted (CachedMountedVolumes).
    explicit ListScansTool(std::shared_ptr<const MountedVolumeReading> volumes = nullptr);

    static const ToolDefinition& staticDefinition();
    const ToolDefinition& definition() const override { return staticDefinition(); }
    std::optional<std::string> pagedKey() const override { return "scans"; }
    JSONValue run(const ToolArguments& arguments, ToolContext& context, std::stop_token stop) const override;

private:
    std::shared_ptr<const MountedVolumeReading> volumes_;
};

}  // namespace velmora
