// The main window's sections, and the parts of the page data that a reload
// fills one by one.
#pragma once

namespace velmora {

enum class AppTab {
    overview,
    storageMap,
    largeFiles,
    timeRange,
    ask,
    quickClean,
    unused,
    duplicates,
    projects,
    apps,
    devCaches,
    trash,
    history,
    agentAccess,
    support
};

enum class RefreshPart { apps, devCaches, categories, history };

}  // namespace velmora
