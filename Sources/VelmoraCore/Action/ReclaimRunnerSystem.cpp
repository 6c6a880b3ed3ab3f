// The production wiring of the reclaim runner.

#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "Trash/FreedesktopTrashBatch.hpp"
#include "Trash/SystemTrashClient.hpp"

namespace velmora {

std::unique_ptr<ReclaimRunner> ReclaimRunner::system(IndexStore& store, ReclaimMode mode) {
    auto trash = std::make_shared<SystemTrashClient>();
    // Without a worktree environment or agent re-check the executor builds
    // the live ones; its Ollama removal, tool locator, 900-second limit of
    // tool commands and Docker guard are the production ones.
    auto executor = std::make_shared<CleanCommandExecutor>(trash, nullptr, nullptr);
    executor->setMode(mode);
    // Its Trash moves are carried out in batches by the engine.
    auto batch = std::make_shared<FreedesktopTrashBatch>(FreedesktopTrash::system());
    executor->setTrashBatch(batch);
    Options options;
    options.mode = mode;
    options.trashBatch = batch;
    return std::make_unique<ReclaimRunner>(
        store,
        [executor](const CleanCommand& command, const std::string& url, std::stop_token stop) {
            return executor->execute(command, url, std::move(stop));
        },
        trash, std::make_shared<SQLiteUndoLogStore>(store), std::move(options));
}

}  // namespace velmora
