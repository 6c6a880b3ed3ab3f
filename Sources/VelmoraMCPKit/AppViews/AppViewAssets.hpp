// The texts the app view pages are assembled from: the shared style sheet,
// the view runtime (which reports "__VERSION__" to its host, replaced by the
// server's version) and one render script per view. The files live in
// AppViews/Assets and are embedded at build time.
#pragma once

#include <string_view>

namespace velmora::AppViewAssets {

extern const std::string_view styleSheet;
extern const std::string_view bridge;
extern const std::string_view storageOverview;
extern const std::string_view investigateFolder;
extern const std::string_view cleanupList;
extern const std::string_view growthTimeline;
extern const std::string_view reclaimPlan;

}  // namespace velmora::AppViewAssets
