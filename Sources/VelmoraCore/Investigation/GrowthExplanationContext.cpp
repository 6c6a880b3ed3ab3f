// The explainer's context; only the home folder is changed on the way in.
#include "Investigation/GrowthExplanationContext.hpp"

#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {

// Fills a context that owns its data: the containers, probe and zone name arrive by value and are
// moved into the fields, while home arrives as a view and is stored as normalised text. The keys
// of categories are kept as given, so they must already be normalised paths. holdsGrowth is no
// parameter and starts empty; a caller that wants it sets it afterwards.
GrowthExplanationContext::GrowthExplanationContext(std::string_view home, std::vector<DevCacheRecord> devCaches,
                                                   std::vector<UnusedItem> unused,
                                                   std::map<std::string, Category> categories,
                                                   std::optional<std::int64_t> snapshotCount,
                                                   PathSignatures::MarkerProbe markerExists, std::string timeZone)
    : home(DirectoryTreeBuilder::normalize(home)),
      devCaches(std::move(devCaches)),
      unused(std::move(unused)),
      categories(std::move(categories)),
      snapshotCount(snapshotCount),
      markerExists(std::move(markerExists)),
      timeZone(std::move(timeZone)) {}

}  // namespace velmora
