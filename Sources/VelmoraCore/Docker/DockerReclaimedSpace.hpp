// What a docker prune said it freed: its last "Total reclaimed space: 2.5GB"
// line (or the build-cache prune's "Total: 2.5GB"), in bytes, read back from
// the client's sizes as the engine probe reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::DockerReclaimedSpace {

// Nothing when the output holds no such line or its size does not read.
std::optional<int64_t> fromOutput(std::string_view output);

}  // namespace velmora::DockerReclaimedSpace
