// What a power cut in the middle of a reclaim run leaves: every call the
// Trash mover makes to the file system, and every write of the run's
// record, is logged in order; after each of them the test works out what
// the disk may hold at worst and checks that every item in the Trash has a
// complete info file naming it, that every item that moved is on the
// record, as moved or as one that may have moved, and that every info file
// a cut leaves without its item is one the next run withdraws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Action/ActionEngine.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/UnmovedInfoFiles.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/FileURLPath.hpp"
#include "RecordingFileSystemCalls.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/FreedesktopTrashBatch.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

using CutEvent = test::FileSystemCall;
using CutKind = test::FileSystemCall::Kind;

// The undo log in a real index; every write is logged among the calls, a
// durable one with the record as a reader then finds it.
class RecordingUndoLog final : public UndoLogStore {
public:
    RecordingUndoLog(IndexStore& store, std::vector<CutEvent>& events) : inner_(store), events_(events) {}

    // By the position of its event in the log.
    std::map<std::size_t, UndoLogEntry> durable;
    bool failNextDurable = false;

    void record(const UndoLogEntry& entry) override {
        inner_.record(entry);
        events_.push_back({CutKind::record});
    }
    std::vector<UndoLogEntry> recent(int64_t limit) override { return inner_.recent(limit); }
    void save(const UndoLogEntry& entry) override {
        inner_.save(entry);
        events_.push_back({CutKind::record});
    }
    void saveStep(const std::string& planId, const UndoLogStep& step,
                  const std::function<UndoLogEntry()>& entryNow) override {
        inner_.saveStep(planId, step, entryNow);
        events_.push_back({CutKind::record});
    }
    void saveStepsDurably(const std::string& planId, const std::vector<UndoLogStep>& steps,
                          const std::function<UndoLogEntry()>& entryNow) override {
        if (std::exchange(failNextDurable, false)) throw std::runtime_error("disk full");
        inner_.saveStepsDurably(planId, steps, entryNow);
        durable[events_.size()] = inner_.recent(1).at(0);
        events_.push_back({CutKind::durableRecord});
    }

private:
    SQLiteUndoLogStore inner_;
    std::vector<CutEvent>& events_;
};

// What the disk holds at worst after a power cut that follows the first
// `count` events: every rename made (one can reach the disk before what was
// written earlier), an info file's text only once both its data and its
// name were synced, and the record its last durable write left. The
// fixture has one file system, which a sync of a file system covers.
struct AfterPowerCut {
    std::map<std::string, std::string> syncedFiles;
    std::vector<std::pair<std::string, std::string>> renames;
    std::optional<UndoLogEntry> record;
};

AfterPowerCut afterPowerCut(const std::vector<CutEvent>& events, const RecordingUndoLog& undo,
                            std::size_t count) {
    struct Written {
        std::string text;
        std::optional<std::string> dataSynced;
        bool nameSynced = false;
    };
    std::map<std::string, Written> written;
    AfterPowerCut disk;
    for (std::size_t i = 0; i < count; ++i) {
        const CutEvent& event = events[i];
        switch (event.kind) {
            case CutKind::create:
                written[event.path] = {};
                break;
            case CutKind::write:
                written[event.path].text += event.text;
                written[event.path].dataSynced.reset();
                break;
            case CutKind::dataSync:
                written[event.path].dataSynced = written[event.path].text;
                break;
            case CutKind::folderSync:
                for (auto& [path, file] : written)
                    if (fs::path(path).parent_path() == event.path) file.nameSynced = true;
                break;
            case CutKind::fileSystemSync:
                for (auto& [path, file] : written) {
                    file.dataSynced = file.text;
                    file.nameSynced = true;
                }
                break;
            case CutKind::rename:
                disk.renames.emplace_back(event.path, event.to);
                break;
            case CutKind::unlink:
                written.erase(event.path);
                break;
            case CutKind::record:
                break;
            case CutKind::durableRecord:
                disk.record = undo.durable.at(i);
                break;
        }
    }
    for (const auto& [path, file] : written)
        if (file.dataSynced && file.nameSynced) disk.syncedFiles[path] = *file.dataSynced;
    return disk;
}

// What is wrong with the disk after a cut that follows the first `count` events.
std::vector<std::string> faultsAfter(const std::vector<CutEvent>& events, const RecordingUndoLog& undo,
                                     std::size_t count) {
    const AfterPowerCut disk = afterPowerCut(events, undo, count);
    std::set<std::string> onRecord;
    if (disk.record) {
        for (const auto& item : disk.record->succeededItems) onRecord.insert(item.filePath().value_or(""));
        for (const auto* item : disk.record->mayHaveMoved()) onRecord.insert(item->filePath().value_or(""));
    }
    std::vector<std::string> faults;
    for (const auto& [from, to] : disk.renames) {
        const fs::path place(to);
        const std::string info =
            (place.parent_path().parent_path() / "info" / (place.filename().string() + ".trashinfo"))
                .string();
        const auto text = disk.syncedFiles.find(info);
        const std::string expected = "[Trash Info]\nPath=" + FreedesktopTrash::percentEncode(from) + "\n";
        if (text == disk.syncedFiles.end() || !text->second.starts_with(expected) ||
            text->second.find("\nDeletionDate=") == std::string::npos || !text->second.ends_with("\n")) {
            faults.push_back(place.filename().string() + " lies in the Trash without a complete info file");
        }
        if (!onRecord.contains(from))
            faults.push_back(fs::path(from).filename().string() + " moved unrecorded");
    }
    return faults;
}

// The info files a power cut after the events from `first` up to `count`
// may leave without their item, by name: at worst an info file is on the
// disk from its creation (with any part of its text) until its removal was
// synced, and an item is in the Trash only once its rename was synced (a
// sync of the file system or of the files folder after it).
std::vector<std::string> infoWithoutItemAfter(const std::vector<CutEvent>& events, std::size_t first,
                                              std::size_t count) {
    std::map<std::string, bool> info;   // by path: whether it was removed since
    std::map<std::string, bool> moved;  // by place: whether the rename is on the disk
    for (std::size_t i = first; i < count; ++i) {
        const CutEvent& event = events[i];
        const auto covers = [&](const std::string& path) {
            return event.kind == CutKind::fileSystemSync || fs::path(path).parent_path() == event.path;
        };
        switch (event.kind) {
            case CutKind::create:
                if (event.path.ends_with(".trashinfo")) info[event.path] = false;
                break;
            case CutKind::unlink:
                if (info.contains(event.path)) info[event.path] = true;
                break;
            case CutKind::rename:
                moved[event.to] = false;
                break;
            case CutKind::folderSync:
            case CutKind::fileSystemSync:
                std::erase_if(info, [&](const auto& file) { return file.second && covers(file.first); });
                for (auto& [place, durable] : moved) durable = durable || covers(place);
                break;
            default:
                break;
        }
    }
    std::vector<std::string> stray;
    for (const auto& [path, removed] : info) {
        const fs::path file(path);
        const auto item = moved.find((file.parent_path().parent_path() / "files" / file.stem()).string());
        if (item == moved.end() || !item->second) stray.push_back(file.filename().string());
    }
    return stray;
}

std::string describe(const CutEvent& event) {
    static const char* const names[] = {"create", "write",  "fdatasync", "fsync",         "syncfs",
                                        "rename", "unlink", "record",    "durable record"};
    std::string text = names[static_cast<int>(event.kind)];
    if (!event.path.empty()) text += " " + fs::path(event.path).filename().string();
    if (!event.to.empty())
        text += " -> " + fs::path(event.to).parent_path().filename().string() + "/" +
                fs::path(event.to).filename().string();
    return text;
}

struct PowerCut : ::testing::Test {
    TempDir root;
    test::ScopedEnv home{"HOME", (root / "home").string()};
    test::ScopedEnv dataHome{"XDG_DATA_HOME", (root / "data").string()};
    std::vector<CutEvent> events;
    std::shared_ptr<test::RecordingFileSystemCalls> calls =
        std::make_shared<test::RecordingFileSystemCalls>(events);
    IndexStore store{root / "index.sqlite"};
    std::shared_ptr<RecordingUndoLog> undo = std::make_shared<RecordingUndoLog>(store, events);
    std::string top = fs::canonical(root.path()).string();

    PowerCut() { fs::create_directories(root / "home" / "junk"); }

    FreedesktopTrash trash() {
        FreedesktopTrash::Services services{FreedesktopTrash::homeTrashPath(), getuid(),
                                            [] { return std::chrono::system_clock::now(); },
                                            [this](const std::string&) { return std::optional(top); }};
        services.calls = calls;
        return FreedesktopTrash(std::move(services));
    }

    ReclaimPlanItem item(const std::string& name, CleanCommand command = CleanCommand::removeDirectory()) {
        const std::string path = top + "/home/junk/" + name;
        if (command.kind == CleanCommand::Kind::removeDirectory) writeFile(path, "data of " + name);
        return {ReclaimPlanItem::fileURL(path), 10, ReclaimSafety::confirm, std::move(command),
                ReclaimSource::path(name)};
    }

    // An engine whose Trash moves are staged in a batch of at most two over
    // the recorded calls, as the executor stages them; a tool's item is
    // cleaned without touching the file system.
    ActionEngine engine(const std::shared_ptr<TrashMoveBatch>& batch) {
        ActionEngine engine(
            [batch](const CleanCommand& command, const std::string& url) {
                if (command.kind == CleanCommand::Kind::shellCommand)
                    return CleanCommandResult::shellExited(0);
                const std::string path = FileURLPath::of(url).value_or(url);
                return CleanCommandResult::staged(path, batch->stage(path));
            },
            undo);
        engine.setTrashBatch(batch, 2);
        return engine;
    }

    fs::path trashFolder() const { return root / "data" / "Trash"; }
    std::size_t entriesIn(const fs::path& folder) const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    ReclaimPlan planOf(std::vector<ReclaimPlanItem> items) const {
        return {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", "scan-1", {}, std::move(items), {}, {}};
    }

    // A cut after any call of the run whose calls start at `first` may
    // leave info files without their item (infoWithoutItemAfter). The next
    // run withdraws those its last record on the disk names as moving
    // (UnmovedInfoFiles) before it moves anything: run on the disk as the
    // cut left it at worst (those info files, their items not in the
    // Trash), that withdrawal leaves none, whichever call the cut followed.
    // The Trash as the run left it is put back afterwards.
    void expectEveryInfoWithoutItemWithdrawn(std::size_t first) {
        const fs::path kept = root / "trash as the run left it";
        fs::rename(trashFolder(), kept);
        for (std::size_t count = first; count <= events.size(); ++count) {
            const auto stray = infoWithoutItemAfter(events, first, count);
            if (stray.empty()) continue;
            fs::remove_all(trashFolder());
            fs::create_directories(trashFolder() / "files");
            for (const auto& name : stray) writeFile(trashFolder() / "info" / name, "");
            // What the next run reads: the last record on the disk.
            std::vector<UndoLogEntry> lastRun;
            if (auto record = afterPowerCut(events, *undo, count).record)
                lastRun.push_back(std::move(*record));
            UnmovedInfoFiles::withdraw(lastRun);

            const std::string cut = "after call " + std::to_string(count - first) + " (" +
                                    (count == first ? std::string("none") : describe(events[count - 1])) +
                                    ")";
            for (const auto& entry : fs::directory_iterator(trashFolder() / "info")) {
                const std::string name = entry.path().filename().string();
                if (count == events.size()) {
                    ADD_FAILURE() << "the finished run leaves " << name << " without its item";
                } else {
                    ADD_FAILURE() << "a cut " << cut << " leaves " << name
                                  << " without its item, and the next run does not withdraw it";
                }
            }
        }
        fs::remove_all(trashFolder());
        fs::rename(kept, trashFolder());
    }
};

// A small run: three moves, a tool's item, two more moves, in batches of
// two. A power cut after any call of it leaves no item in the Trash without
// its name, and none that moved off the record.
TEST_F(PowerCut, ACutAfterAnyCallLeavesEveryTrashedItemNamedAndOnRecord) {
    const std::vector<ReclaimPlanItem> items{
        item("a"), item("b"), item("c"), item("tool", CleanCommand::shellCommand("npm", {"cache", "clean"})),
        item("d"), item("e")};
    const auto result =
        engine(std::make_shared<FreedesktopTrashBatch>(trash())).execute(planOf(items), ReclaimMode::trash);
    ASSERT_EQ(result.succeededItems, items);

    std::size_t renames = 0;
    for (std::size_t count = 0; count <= events.size(); ++count) {
        const auto faults = faultsAfter(events, *undo, count);
        if (!faults.empty()) {
            std::string told;
            for (const auto& fault : faults) told += "\n  " + fault;
            ADD_FAILURE() << "a cut after call " << count << " ("
                          << (count == 0 ? std::string("none") : describe(events[count - 1])) << "):" << told;
            break;
        }
        if (count > 0 && events[count - 1].kind == CutKind::rename) ++renames;
    }
    EXPECT_EQ(renames, 5u);
    expectEveryInfoWithoutItemWithdrawn(0);
    EXPECT_EQ(entriesIn(trashFolder() / "files"), 5u);
    EXPECT_EQ(entriesIn(trashFolder() / "info"), 5u);
}

// A run that stops part-way through a batch (a stop request, a sync that
// fails, a record that cannot be written) leaves every info file with its
// item and every item in the Trash with its info file, and records what moved;
// a power cut after any of its calls leaves an info file without its item
// only where the next run withdraws it, and none once the run has withdrawn
// its staged moves.
TEST_F(PowerCut, ARunStoppedInABatchLeavesNoInfoFileWithoutItsItem) {
    struct Case {
        const char* name;
        std::function<void(PowerCut&)> arrange;
        std::size_t moved;
    };
    const std::vector<Case> cases{
        {"a stop while the second item is staged", [](PowerCut&) {}, 2},
        {"the info files cannot be synced", [](PowerCut& f) { f.calls->failNext(CutKind::fileSystemSync); },
         0},
        {"a rename fails", [](PowerCut& f) { f.calls->failNext(CutKind::rename, EACCES); }, 2},
        {"the record cannot say the moves are coming", [](PowerCut& f) { f.undo->failNextDurable = true; },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(trashFolder());
        c.arrange(*this);
        std::stop_source stopper;
        const std::vector<ReclaimPlanItem> items{item("a"), item("b"), item("c")};
        auto batch = std::make_shared<FreedesktopTrashBatch>(trash());
        ActionEngine engine(
            [&](const CleanCommand&, const std::string& url, std::stop_token) {
                const std::string path = FileURLPath::of(url).value_or(url);
                if (path.ends_with("/b") && std::string(c.name).starts_with("a stop")) stopper.request_stop();
                return CleanCommandResult::staged(path, batch->stage(path));
            },
            undo);
        engine.setTrashBatch(batch, 10);
        const std::size_t first = events.size();
        const auto result = engine.execute(planOf(items), ReclaimMode::trash, stopper.get_token());
        expectEveryInfoWithoutItemWithdrawn(first);
        EXPECT_EQ(entriesIn(trashFolder() / "files"), c.moved);
        EXPECT_EQ(entriesIn(trashFolder() / "info"), c.moved);
        for (const auto& entry : fs::directory_iterator(trashFolder() / "files"))
            EXPECT_TRUE(
                fs::exists(trashFolder() / "info" / (entry.path().filename().string() + ".trashinfo")));
        std::size_t left = 0;
        for (const auto& i : items) left += fs::exists(*i.filePath()) ? 1 : 0;
        EXPECT_EQ(left, items.size() - c.moved);
        EXPECT_EQ(result.succeededItems.size(), c.moved);
        EXPECT_EQ(undo->recent(1).at(0).succeededItems, result.succeededItems);
        for (const auto& i : items) fs::remove(*i.filePath());
    }
}

}  // namespace
}  // namespace velmora
