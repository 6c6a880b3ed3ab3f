// What a mover acted on is checked after the act, through a descriptor:
// another folder swapped in at the planned name right between the look
// before and the rename (a hook at that rename) goes back where it was and
// nothing of it is moved into the Trash or deleted, in both modes; should
// its name have been taken meanwhile, it is kept where it went and the
// error says where. An item whose folder moved between staging and the
// rename is judged where it is then.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "Action/NeverReclaimedPaths.hpp"
#include "GatedTrashHome.hpp"
#include "Model/ChangedItemError.hpp"
#include "Model/NeverReclaimedError.hpp"
#include "Platform/FileDescriptor.hpp"
#include "RenameHook.hpp"
#include "TestSupport.hpp"
#include "Trash/PermanentRemoval.hpp"
#include "Trash/ScannedItemMatch.hpp"
#include "Trash/StagingFolder.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

const std::string notTheItem = "It is not the item the scan found; scan again.";

// A home with work/build, its Trash in its data folder, and the scan's
// identity of work/build.
struct SwapHome : test::GatedTrashHome {
    fs::path work = home / "work";
    fs::path item = work / "build";

    SwapHome() {
        writeFile(item / "out.o", std::string(9000, 'o'));
        fs::create_directories(home / ".local/share/Trash");
    }
    ScannedItem scanned() const {
        const FileDescriptor folder(::open(work.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return ScannedItem{item.string(),
                           ScannedItemMatch::identifierOf(folder.get(), "build", item.string())};
    }
    // Another folder at the planned name, the planned one kept aside.
    void swap() const {
        fs::rename(item, work / "build.real");
        writeFile(item / "precious.txt", "never planned");
    }
    bool trashIsEmpty() const {
        return (!fs::exists(trash() / "files") || fs::is_empty(trash() / "files")) &&
               (!fs::exists(trash() / "info") || fs::is_empty(trash() / "info"));
    }
    // No staging folder of a deletion is left in work.
    bool noStagingLeft() const {
        for (const auto& entry : fs::directory_iterator(work))
            if (entry.path().filename().string().starts_with(StagingFolder::namePrefix)) return false;
        return true;
    }
    void expectSwappedInKept() const {
        EXPECT_EQ(readFile(item / "precious.txt"), "never planned");
        EXPECT_EQ(readFile(work / "build.real/out.o"), std::string(9000, 'o'));
    }
};

std::string errorOf(const std::exception_ptr& error) {
    if (!error) return "";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    }
}

TEST(CheckAfterTheAct, AFolderSwappedInRightBeforeTheTrashRenameGoesBack) {
    SwapHome home;
    const ScannedItem scanned = home.scanned();
    auto batch = home.batch(std::make_shared<test::RenameHook>("build", [&] { home.swap(); }));
    batch.stage(home.item.string(), scanned);
    batch.syncInfo();
    const auto outcomes = batch.move();
    batch.syncMoves();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].place.empty());
    EXPECT_EQ(errorOf(outcomes[0].error), notTheItem);
    home.expectSwappedInKept();
    EXPECT_TRUE(home.trashIsEmpty());
}

TEST(CheckAfterTheAct, AFolderSwappedInRightBeforeThePermanentStagingIsNotDeleted) {
    SwapHome home;
    PermanentRemoval::Options options;
    options.scanned = home.scanned();
    options.calls = std::make_shared<test::RenameHook>("build", [&] { home.swap(); });
    try {
        PermanentRemoval::remove(home.item.string(), options);
        ADD_FAILURE() << "deleted what was swapped in";
    } catch (const ChangedItemError& error) {
        EXPECT_EQ(error.what(), notTheItem);
    }
    home.expectSwappedInKept();
    EXPECT_TRUE(home.noStagingLeft());
}

// The swapped-in folder cannot go back: its name was taken once more
// between the two renames. It stays where it went, and the error says so.
TEST(CheckAfterTheAct, AFolderThatCannotGoBackIsKeptWhereItWentAndNamed) {
    for (const bool permanent : {false, true}) {
        SCOPED_TRACE(permanent ? "permanent" : "trash");
        SwapHome home;
        const auto retake = [&] { writeFile(home.item, "taken again"); };
        auto calls = std::make_shared<test::RenameHook>(
            std::vector<std::function<void()>>{[&] { home.swap(); }, retake});
        std::string said;
        if (permanent) {
            PermanentRemoval::Options options;
            options.scanned = home.scanned();
            options.calls = calls;
            try {
                PermanentRemoval::remove(home.item.string(), options);
            } catch (const ChangedItemError& error) {
                said = error.what();
            }
        } else {
            auto batch = home.batch(calls);
            batch.stage(home.item.string(), home.scanned());
            batch.syncInfo();
            said = errorOf(batch.move().at(0).error);
            batch.syncMoves();
        }
        EXPECT_TRUE(said.starts_with("It is not the item the scan found; it is kept at ")) << said;
        EXPECT_TRUE(said.ends_with("; scan again.")) << said;
        const std::string place = said.substr(49, said.size() - 49 - 13);
        EXPECT_EQ(readFile(fs::path(place) / "precious.txt"), "never planned") << place;
        EXPECT_EQ(readFile(home.item), "taken again");
        EXPECT_EQ(readFile(home.work / "build.real/out.o"), std::string(9000, 'o'));
        // In the Trash it keeps the info file that names where it came from.
        if (!permanent) {
            EXPECT_TRUE(fs::exists(home.trash() / "info/build.trashinfo"));
        }
    }
}

// work/q/build was staged; before its rename work/q moved into ~/.ssh. The
// rename judges where the item is now, not where it was staged: it stays.
TEST(CheckAfterTheAct, AnItemWhoseFolderMovedIntoAProtectedPlaceAfterStagingStays) {
    for (const bool withScan : {false, true}) {
        SCOPED_TRACE(withScan ? "with what the scan found" : "without");
        SwapHome home;
        writeFile(home.work / "q/build/out.o", "planned");
        fs::create_directories(home.home / ".ssh");
        const fs::path planned = home.work / "q/build";
        std::optional<ScannedItem> scanned;
        if (withScan) {
            const FileDescriptor folder(
                ::open((home.work / "q").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            scanned = ScannedItem{planned.string(),
                                  ScannedItemMatch::identifierOf(folder.get(), "build", planned.string())};
        }
        auto batch = home.batch(FileSystemCalls::system());
        batch.stage(planned.string(), scanned);
        fs::rename(home.work / "q", home.home / ".ssh/q");
        batch.syncInfo();
        const auto outcomes = batch.move();
        batch.syncMoves();
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_TRUE(outcomes[0].place.empty());
        const auto sentence =
            NeverReclaimedPaths(home.home.string(), "").refusal((home.home / ".ssh/q/build").string());
        ASSERT_TRUE(sentence);
        EXPECT_EQ(errorOf(outcomes[0].error), *sentence);
        EXPECT_EQ(readFile(home.home / ".ssh/q/build/out.o"), "planned");
        EXPECT_TRUE(home.trashIsEmpty());
    }
}

}  // namespace
}  // namespace velmora
