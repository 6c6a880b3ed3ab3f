// The notification a finished scan posts: "Scan complete" and
// "1.2M files, 38 GB reclaimable".
#pragma once

#include <cstdint>

#include "DiskWatch/NotificationText.hpp"

namespace velmora::ScanCompleteText {

NotificationText make(std::int64_t fileCount, std::int64_t reclaimableBytes);

}  // namespace velmora::ScanCompleteText
