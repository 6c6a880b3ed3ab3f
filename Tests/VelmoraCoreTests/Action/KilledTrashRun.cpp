/*
 * Forks a child that opens its own index store and runs the plan through an engine wired to a
 * hooked Trash batch, while the parent waits and decodes how the child ended.
 */
#include "KilledTrashRun.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "Action/ActionEngine.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/MountPoint.hpp"
#include "RenameHook.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/FreedesktopTrashBatch.hpp"

namespace velmora::test {

int runTrashMovesKilledAt(const std::filesystem::path& index, const ReclaimPlan& plan,
                          const std::string& killedAt) {
    // The fork comes before the store is opened, because an SQLite connection must not be carried
    // into a child process.
    const pid_t child = ::fork();
    if (child == 0) {
        IndexStore store(index);
        auto undoLog = std::make_shared<SQLiteUndoLogStore>(store);
        FreedesktopTrash::Services services{
            FreedesktopTrash::homeTrashPath(), ::getuid(), [] { return std::chrono::system_clock::now(); },
            [](const std::string& path) { return mountPointContaining(path); }};
        // _exit skips destructors and exit handlers, so neither batch nor store can tidy up.
        services.calls = std::make_shared<RenameHook>(killedAt, [] { ::_exit(9); });
        auto batch = std::make_shared<FreedesktopTrashBatch>(FreedesktopTrash(std::move(services)));
        ActionEngine engine(ActionEngine::ItemExecutor([&](const ReclaimPlanItem& item, std::stop_token) {
                                const std::string path = *item.filePath();
                                return CleanCommandResult::staged(path, batch->stage(path, item.scanned));
                            }),
                            undoLog);
        // This is the batch the executor stages into, handed over before execute starts.
        engine.setTrashBatch(batch);
        engine.execute(plan, ReclaimMode::trash);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, distinct from 9 and 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velmora::test
