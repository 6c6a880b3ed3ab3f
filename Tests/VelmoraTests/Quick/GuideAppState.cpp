// The guide's stand-in application state.
#include "GuideAppState.hpp"

#include "IndexStore/IndexStore.hpp"
#include "Platform/UserDefaults.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

AppStateEnvironment guideEnvironment(const std::filesystem::path& folder, QThreadPool& pool) {
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), folder.string(), &pool, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    return environment;
}

}  // namespace

GuideAppState::GuideAppState(const std::filesystem::path& folder, QThreadPool& pool, QObject* parent)
    : VelmoraAppState(std::make_shared<IndexStore>(folder / "index.sqlite"), guideEnvironment(folder, pool),
                      parent) {}

void GuideAppState::startQuickScan() {
    ++quickScans;
    if (compacting) {
        failure = QStringLiteral("The index is being compacted. Try again when it finishes.");
    } else if (!scanning) {
        scanning = true;
    }
    Q_EMIT guideChanged();
}

}  // namespace velmora::test
