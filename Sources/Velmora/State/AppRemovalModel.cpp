// Planning app removals for the application.
#include "State/AppRemovalModel.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "AppRemoval/AppRemovalPlanner.hpp"
#include "State/Detached.hpp"
#include "State/VelmoraAppState.hpp"
#include "Trash/TrashInventory.hpp"

namespace velmora {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

AppRemovalModel& AppRemovalModel::shared() {
    static AppRemovalModel model;
    return model;
}

AppRemovalModel::AppRemovalModel(MakeEnvironment makeEnvironment) : makeEnvironment_(std::move(makeEnvironment)) {}

AppRemovalEnvironment AppRemovalModel::systemEnvironment(const std::string& home) {
    return AppRemovalEnvironment::system(home, [](const std::string& path) -> std::int64_t {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) return 0;
        return TrashInventory::allocatedSize(path, S_ISDIR(info.st_mode));
    });
}

AppRemovalResult AppRemovalModel::planNow(const AppRollup& app, const std::string& home) const {
    return planWith(makeEnvironment_, app, home);
}

std::optional<std::string> AppRemovalModel::blockingLine(const AppRemovalPlan& plan, AppRemovalStep step,
                                                         const VelmoraAppState& state) const {
    const AppRemovalPlanner planner{makeEnvironment_(state.home())};
    return planner.blockingLine(plan, step);
}

AppRemovalResult AppRemovalModel::planWith(const MakeEnvironment& makeEnvironment, const AppRollup& app,
                                           const std::string& home) {
    AppRemovalPlanner planner{makeEnvironment(home)};
    AppRemovalRequest request{app.bundleId, app.displayName, std::nullopt};
    if (planner.env.installedApps) {
        const std::string id = lowered(app.bundleId);
        for (const auto& installed : planner.env.installedApps()) {
            if (lowered(installed.bundleId) == id) {
                request.appPath = installed.path;
                break;
            }
        }
    }
    return planner.plan(request);
}

void AppRemovalModel::plan(const AppRollup& app, VelmoraAppState& state, Done done) const {
    runDetached(
        state.pool(), &state,
        [make = makeEnvironment_, app, home = state.home()] { return planWith(make, app, home); },
        [done = std::move(done)](DetachedResult<AppRemovalResult> result) { done(std::move(result)); });
}

}  // namespace velmora
