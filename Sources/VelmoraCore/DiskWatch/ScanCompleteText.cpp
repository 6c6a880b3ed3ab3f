// The scan-complete notification; built in English, nothing looked up.
#include "DiskWatch/ScanCompleteText.hpp"

#include "DiskWatch/MenuBarCopy.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora::ScanCompleteText {

NotificationText make(std::int64_t fileCount, std::int64_t reclaimableBytes) {
    std::string body = MenuBarCopy::compactCount(fileCount) + (fileCount == 1 ? " file" : " files");
    if (reclaimableBytes >= 1) body += ", " + GrowthExplainer::shortBytes(reclaimableBytes) + " reclaimable";
    return {"Scan complete", std::move(body)};
}

}  // namespace velmora::ScanCompleteText
