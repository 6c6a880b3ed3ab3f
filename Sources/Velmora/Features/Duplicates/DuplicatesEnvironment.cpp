/*
 * Wires the duplicate search to the running system by filling a struct of callables, which the
 * model copies into its background work. Hooks for file facts, leftovers and volumes stay empty
 * here, and the model then uses its own defaults for the first two.
 */
#include "Features/Duplicates/DuplicatesEnvironment.hpp"

#include <unistd.h>

#include <stdexcept>

#include "Duplicates/DuplicateFinder.hpp"
#include "Platform/RandomUUID.hpp"
#include "State/ReclaimActivity.hpp"

namespace velmora {

DuplicatesEnvironment DuplicatesEnvironment::system(QThreadPool* pool, std::stop_token quit, std::string home) {
    DuplicatesEnvironment environment;
    environment.pool = pool;
    environment.quit = std::move(quit);
    environment.home = std::move(home);
    // The lambda owns a copy of the home path, taken from the struct because the parameter was
    // already moved from.
    environment.candidates = [home = environment.home](const std::shared_ptr<IndexStore>& store,
                                                       const std::string& scanId,
                                                       const DuplicateCandidates::Options& options) {
        // The query dereferences the store, so null has to end the work here.
        if (!store) throw std::runtime_error("The index is not open.");
        return DuplicateCandidates::duplicateCandidates(*store, scanId, minimumBytes, home, options);
    };
    environment.find = [](const std::string& scanId, const std::vector<DuplicateCandidate>& candidates,
                          const std::function<bool()>& isCancelled,
                          const std::function<void(const DuplicateSearchProgress&)>& progress) {
        return DuplicateFinder::live(minimumBytes).search(scanId, candidates, isCancelled, progress);
    };
    // Asked anew on each call, so the answer follows a cleanup that starts or ends later.
    environment.cleanupBusy = [] { return ReclaimActivity::shared().runningSheet().has_value(); };
    environment.openFiles = std::make_shared<SystemOpenFileReader>();
    environment.ownPid = static_cast<std::int32_t>(::getpid());
    environment.now = [] { return std::chrono::system_clock::now(); };
    environment.newID = [] { return randomUUIDText(); };
    return environment;
}

}  // namespace velmora
