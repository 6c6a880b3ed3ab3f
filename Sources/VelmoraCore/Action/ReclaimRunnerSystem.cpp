// The production wiring of the reclaim runner.

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "Trash/FreedesktopTrashBatch.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "Trash/TrashLocation.hpp"
#include "Trash/TrashUnusableError.hpp"

namespace velmora {

namespace {

// An item of the home trash's volume goes to the home trash only: while that
// cannot be used, a run with one moves nothing and says why.
void refuseWithoutHomeTrash(const ReclaimPlan& plan) {
    std::vector<std::string> moved;
    for (const auto& item : plan.items) {
        if (item.cleanCommand.kind == CleanCommand::Kind::shellCommand) continue;
        if (auto path = item.filePath()) moved.push_back(std::move(*path));
    }
    if (auto sentence = TrashLocation::homeTrashRefusal(FreedesktopTrash::homeTrashPath(), moved))
        throw TrashUnusableError(*sentence);
}

}  // namespace

std::unique_ptr<ReclaimRunner> ReclaimRunner::system(IndexStore& store, ReclaimMode mode,
                                                     std::optional<NeverReclaimedPaths> gate) {
    // One gate for the whole run: asked before each item with the item as
    // planned, and by the mover with the real path of what it is about to
    // move or delete, from the folder it opened for the move. The program's
    // gate is read afresh: its places may have changed while the plan waited.
    const auto rules = std::make_shared<const NeverReclaimedPaths>(
        gate ? gate->fresh() : NeverReclaimedPaths::forStore(store));
    const auto judge = [rules](const std::string& realPath) {
        return rules->refusal(std::string_view(realPath));
    };
    // A folder that held a mounted drive after its move goes back with the gate's sentence.
    const auto trashOf = [&judge] {
        FreedesktopTrash trash = FreedesktopTrash::system(judge);
        trash.setHoldsMountSentence(NeverReclaimedPaths::holdsMountSentence());
        return trash;
    };
    auto trash = std::make_shared<SystemTrashClient>(trashOf());
    // Without a worktree environment or agent re-check the executor builds
    // the live ones; its Ollama removal, tool locator, 900-second limit of
    // tool commands and Docker guard are the production ones.
    auto executor = std::make_shared<CleanCommandExecutor>(trash, nullptr, nullptr);
    executor->setMode(mode);
    executor->setRemovalJudge(judge);
    // Its Trash moves are carried out in batches by the engine, judged by
    // the same gate at the folder each move opens.
    auto batch = std::make_shared<FreedesktopTrashBatch>(trashOf());
    executor->setTrashBatch(batch);
    Options options;
    options.mode = mode;
    options.neverReclaimed = [rules](const ReclaimPlanItem& item) { return rules->refusal(item); };
    options.trashBatch = batch;
    if (mode == ReclaimMode::trash) options.beforeRun = refuseWithoutHomeTrash;
    return std::make_unique<ReclaimRunner>(
        store, ActionEngine::ItemExecutor([executor](const ReclaimPlanItem& item, std::stop_token stop) {
            return executor->execute(item, std::move(stop));
        }),
        trash, std::make_shared<SQLiteUndoLogStore>(store), std::move(options));
}

}  // namespace velmora
