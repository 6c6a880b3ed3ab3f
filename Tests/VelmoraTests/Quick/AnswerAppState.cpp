// The answer views' stand-in application state.
#include "AnswerAppState.hpp"

#include <memory>
#include <utility>

#include "IndexStore/IndexStore.hpp"
#include "Platform/UserDefaults.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

// Builds the environment as one value, because the base class needs it complete in its
// constructor. The fixed volumes take the place of the machine's own. The pool is passed by
// pointer and must outlive the state.
AppStateEnvironment answerEnvironment(const std::filesystem::path& folder, QThreadPool& pool) {
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), folder.string(), &pool, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    return environment;
}

}  // namespace

AnswerAppState::AnswerAppState(const std::filesystem::path& folder, QThreadPool& pool,
                               std::function<void(int)> selected)
    : VelmoraAppState(std::make_shared<IndexStore>(folder / "index.sqlite"), answerEnvironment(folder, pool)),
      selected_(std::move(selected)) {}

// `selected_` must hold a function, as calling an empty one throws.
void AnswerAppState::selectTab(int tab) {
    selected_(tab);
}

void AnswerAppState::investigateInStorageMap(const QString& folder) {
    Q_EMIT investigating(folder);
}

}  // namespace velmora::test
