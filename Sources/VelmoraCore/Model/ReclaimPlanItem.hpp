// One item of a reclaim plan. `path` is a URL text: a file URL for files and
// folders, or a pseudo URL (docker://local/images) for things that are not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Model/CleanCommand.hpp"
#include "Model/ReclaimSafety.hpp"
#include "Model/ReclaimSource.hpp"
#include "Model/ScannedItem.hpp"

namespace velmora {

struct ReclaimPlanItem {
    std::string path;
    int64_t sizeBytes = 0;
    ReclaimSafety safety = ReclaimSafety::auto_;
    CleanCommand cleanCommand;
    ReclaimSource source;
    // What the scan found at the item's place, for a file or folder the plan
    // was built from; nothing for other items and for plans written before it
    // was kept. The mover acts only on that file at that place.
    std::optional<ScannedItem> scanned{};
    // The bytes of files inside whose other names stay outside the plan:
    // removing this name frees none of them, so `sizeBytes` leaves them out.
    int64_t keptByOtherNames = 0;

    // file:// followed by the percent-encoded absolute path.
    static std::string fileURL(std::string_view absolutePath);
    // The URL of a stored location text: the file URL of an absolute path;
    // for "scheme://rest" the URL scheme://local/rest; for any other text (or
    // a scheme that is not one) the file URL of "/" followed by the text.
    static std::string planURL(std::string_view storedPath);
    // Whether the text is an absolute URL: a scheme, "://", and no blanks.
    static bool isURLText(std::string_view text);
    // The file-system path of a file URL; nothing for any other URL.
    std::optional<std::string> filePath() const;
    // Where the item is, as a person reads it: the path of a file URL, else
    // the stored form of the location (docker://images).
    std::string storedLocation() const { return storedLocationOf(path); }
    static std::string storedLocationOf(std::string_view url);

    // "keptByOtherNames" only when it is not 0.
    nlohmann::json toJSON() const;
    // Throws std::invalid_argument (or CleanCommand::DecodeError) when the
    // JSON is not an item.
    static ReclaimPlanItem fromJSON(const nlohmann::json& json);

    bool operator==(const ReclaimPlanItem&) const = default;
};

}  // namespace velmora
