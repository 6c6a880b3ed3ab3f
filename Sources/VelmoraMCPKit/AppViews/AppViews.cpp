#include "AppViews/AppViews.hpp"

#include <map>

namespace velmora::AppViews {

std::optional<std::string> resourceURI(const std::string& tool) {
    static const std::map<std::string, std::string> views = {
        {"get_storage_overview", "storage-overview"}, {"investigate_folder", "investigate-folder"},
        {"list_dev_caches", "cleanup-list"},          {"list_unused", "cleanup-list"},
        {"growth_timeline", "growth-timeline"},       {"preview_reclaim", "reclaim-plan"}};
    const auto it = views.find(tool);
    if (it == views.end()) return std::nullopt;
    return "ui://velmora/" + it->second;
}

}  // namespace velmora::AppViews
