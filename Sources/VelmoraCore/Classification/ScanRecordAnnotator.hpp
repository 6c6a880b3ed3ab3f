// Annotates scan records while a walk runs: sets a record's category and the
// bundle id of the application that owns its path, leaving every other field
// as it was. A path inside an application bundle takes the bundle's id (or
// none when its Info.plist gives none; a Flatpak application folder names
// its own); any other path may take the id named by a per-application
// Library folder or Flatpak data folder. Each bundle's Info.plist is read at
// most once per annotator. One instance is shared by all walking threads of a
// scan; the lock guards only the cache and is never held while reading a file.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Apps/AppBundleResolver.hpp"
#include "Model/ScanRecord.hpp"

namespace velmora {

class ScanRecordAnnotator {
public:
    explicit ScanRecordAnnotator(AppBundleResolver resolver = {});
    virtual ~ScanRecordAnnotator() = default;
    ScanRecordAnnotator(const ScanRecordAnnotator&) = delete;
    ScanRecordAnnotator& operator=(const ScanRecordAnnotator&) = delete;

    // Sets `category` and `bundleId` (always overwritten, possibly to none).
    // Never fails.
    virtual void annotate(ScanRecord& record) const;

    // The bundle id of the application bundle at `appPath`, remembered for
    // later calls, a miss included.
    std::optional<std::string> appBundleId(std::string_view appPath) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };

    AppBundleResolver resolver_;
    mutable std::mutex lock_;
    mutable std::unordered_map<std::string, std::optional<std::string>, Hash, std::equal_to<>> appBundleIds_;
};

}  // namespace velmora
