/*
 * Runs whole clean commands through the executor, with small scripts standing in for brew, npm,
 * docker and git in a folder of the fixture. Each test passes a command and a location, then looks
 * at the result or error and at the files left behind. Many scripts leave a marker file, so its
 * presence or absence tells whether the program ran. The last tests cover moves to the Trash,
 * which must leave everything in place when they are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Clones/DuplicateActionError.hpp"
#include "ExecutorFixture.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Trash/TrashError.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

using Error = CleanCommandExecutorError;

// Runs the call and hands back the executor error it threw. Other exception types pass through and
// fail the test, which is why a TrashError needs its own try block further down.
template <typename Call>
Error errorOf(Call&& call) {
    try {
        call();
    } catch (const Error& error) {
        return error;
    }
    // FAIL would return without a value, which a function with a result cannot do. So the failure
    // is only recorded, and the placeholder below lets the caller's checks go on.
    ADD_FAILURE() << "no CleanCommandExecutorError";
    return Error::preconditionFailed("(none)");
}

// Joins GoogleTest's base with the fixture, so each test gets its own folders, tools and Trash.
struct ExecutorCommands : ::testing::Test, test::ExecutorFixture {};

TEST_F(ExecutorCommands, AToolRunsWithTheLocatorsPathInTheHomeFolderAndItsArgumentsOnly) {
    const std::string out = base + "/out.txt";
    // The script writes its PATH, its folder, its argument count and its first argument, one per
    // line, to the file which that argument names. The count of 1 shows that nothing was added to
    // the arguments.
    tool("brew", "printf '%s\\n' \"$PATH\" \"$(pwd)\" \"$#\" \"$1\" > \"$1\"");
    // The location points elsewhere on purpose: the tool must still start in the home folder.
    const auto result = executor()->execute(CleanCommand::shellCommand("brew", {out}), "file:///somewhere/else");
    EXPECT_EQ(result, CleanCommandResult::shellExited(0));
    EXPECT_EQ(readFile(out), locator().environmentPATH(bin + "/brew") + "\n" + home + "\n1\n" + out + "\n");
}

TEST_F(ExecutorCommands, AnAbsoluteExecutableThatCannotRunIsLookedUpByItsName) {
    const std::string out = base + "/ran";
    tool("yarn", "touch \"$1\"");
    // Nothing can run at this path, so the last part, "yarn", is looked up and the script above is
    // found.
    executor()->execute(CleanCommand::shellCommand("/nowhere/bin/yarn", {out}), "file:///x");
    EXPECT_TRUE(fs::exists(out));
}

TEST_F(ExecutorCommands, ExitStatusesAndErrorOutput) {
    struct Case {
        std::string body;
        Error expected;
    };
    // Error output decides the kind of error. If it is blank, or the tool wrote only to standard
    // output, the bare status is reported. Otherwise the last meaningful line is trimmed and put
    // behind the tool's name and status, so the "Warning: first" line is dropped.
    const std::vector<Case> cases{
        {"exit 2", Error::shellNonZeroExit(2)},
        {"printf '\\n   \\n\\t\\n' >&2; exit 2", Error::shellNonZeroExit(2)},
        {"echo 'Error: only on standard output'; exit 1", Error::shellNonZeroExit(1)},
        {"printf 'Warning: first\\n  Error: disk busy  \\n\\n' >&2; exit 3",
         Error::notRemoved("brew exited with status 3: Error: disk busy")},
    };
    for (const auto& c : cases) {
        tool("brew", c.body);
        const auto error = errorOf([&] { executor()->execute(CleanCommand::shellCommand("brew", {}), "file:///x"); });
        EXPECT_EQ(error, c.expected) << c.body << " gave " << error.what();
    }
    EXPECT_EQ(Error::notRemoved("brew exited with status 3: Error: disk busy").errorDescription(),
              "brew exited with status 3: Error: disk busy");
}

TEST_F(ExecutorCommands, AHangingToolIsStoppedAfterTheShellTimeOut) {
    const std::string pidFile = base + "/npm.pid";
    // exec keeps the process id written to the file, so the check below watches the hanging sleep
    // itself.
    tool("npm", "echo $$ > '" + pidFile + "'\nexec sleep 60");
    const auto error =
        errorOf([&] { executor(0.5)->execute(CleanCommand::shellCommand("npm", {"cache", "clean"}), "file:///x"); });
    EXPECT_EQ(error, Error::shellTimedOut(1));
    EXPECT_FALSE(test::processRuns(pidFile));
}

TEST_F(ExecutorCommands, GitRunsOnlyTheWorktreeFormsAndShowsItsPlainName) {
    // Being a worktree command is not enough: "worktree remove --force" is refused in the form
    // given here, just as branch and status are.
    for (const auto& args : std::vector<std::vector<std::string>>{{"branch", "-D", "main"},
                                                                   {"worktree", "remove", "--force", "/tmp/wt"},
                                                                   {"status"}}) {
        const auto error =
            errorOf([&] { executor()->execute(CleanCommand::shellCommand("/usr/bin/git", args), "file:///x"); });
        EXPECT_EQ(error.kind(), Error::Kind::forbiddenGitCommand);
        // The command was given as /usr/bin/git, yet the error shows plain "git".
        EXPECT_TRUE(error.text().starts_with("git ")) << error.text();
        EXPECT_TRUE(error.errorDescription().starts_with("Refused to run git ")) << error.errorDescription();
    }
}

// A plan read back from the index names its own git: the worktree forms run
// the system's git, never a program the stored plan points at.
TEST_F(ExecutorCommands, AStoredGitPathIsNeverTheProgramThatRuns) {
    const std::string marker = base + "/marker-ran";
    // The script lies where the other tests' tools are found by name, so the marker would betray a
    // lookup by name as well as a run of the stored path.
    const std::string planted = tool("git", "touch '" + marker + "'");
    for (const auto& args : std::vector<std::vector<std::string>>{{"-C", home, "worktree", "prune"},
                                                                   {"-C", home, "worktree", "unlock", home + "/wt"}}) {
        try {
            // Success and refusal are both accepted, as only the marker matters here.
            executor()->execute(CleanCommand::shellCommand(planted, args), "file://" + home);
        } catch (const Error&) {
            // The home folder is no repository: git itself refuses.
        }
        EXPECT_FALSE(fs::exists(marker)) << args.back();
    }
}

TEST_F(ExecutorCommands, AMissingToolWithATrashFallbackMovesTheCacheFolderToTheTrash) {
    const std::string cache = home + "/.npm/_cacache";
    writeFile(cache + "/index-v5/a", "cached");
    // No npm script is made, so this relies on the locator finding no npm elsewhere. The command
    // then becomes a move of the folder named by the location.
    const auto result = executor()->execute(CleanCommand::shellCommand("npm", {"cache", "clean", "--force"}),
                                            ReclaimPlanItem::fileURL(cache));
    const auto* trashed = std::get_if<CleanCommandResult::Trashed>(&result.value);
    // Stops here if the result is of another kind, since the pointer is used below. Despite their
    // names, both of its URL fields hold plain paths.
    ASSERT_NE(trashed, nullptr);
    EXPECT_EQ(trashed->originalURL, cache);
    EXPECT_FALSE(fs::exists(cache));
    EXPECT_EQ(readFile(trashed->trashURL + "/index-v5/a"), "cached");
}

TEST_F(ExecutorCommands, AMissingToolWithoutAPlainFallbackIsNotFound) {
    const std::string store = home + "/.local/share/pnpm/store";
    writeFile(store + "/v3/p", "package");
    // The pnpm store has no such fallback: the missing tool is reported and the packages stay
    // where they are.
    const auto error = errorOf([&] {
        executor()->execute(CleanCommand::shellCommand("pnpm", {"store", "prune"}), ReclaimPlanItem::fileURL(store));
    });
    EXPECT_EQ(error, Error::toolNotFound("pnpm"));
    EXPECT_EQ(error.errorDescription(), "pnpm is not installed, or not on your shell PATH.");
    EXPECT_TRUE(fs::exists(store + "/v3/p"));
}

TEST_F(ExecutorCommands, RefusedDockerArgumentsRunNothing) {
    const std::string marker = base + "/docker-ran";
    tool("docker", "touch '" + marker + "'");
    const auto error = errorOf([&] {
        // The tool exists and would run, so the absent marker proves that the arguments were
        // refused before anything started.
        executor()->execute(CleanCommand::shellCommand("docker", {"run", "--rm", "alpine"}), "docker://local/images");
    });
    EXPECT_EQ(error.kind(), Error::Kind::forbiddenDockerCommand);
    EXPECT_FALSE(fs::exists(marker));
}

// A location that is no file URL names nothing to move, also when it reads
// like a path: a bare text is never taken for one.
TEST_F(ExecutorCommands, ATrashMoveOfSomethingThatIsNoFileIsRefused) {
    const std::string bare = base + "/bare";
    test::writeFile(bare + "/kept.txt", "kept");
    // The bare path names a folder that really exists, so reading it as a file location would move
    // it and show up in the checks below.
    for (const std::string& location : {std::string("docker://local/images"), bare}) {
        const auto error = errorOf([&] { executor()->execute(CleanCommand::removeDirectory(), location); });
        EXPECT_EQ(error.kind(), Error::Kind::preconditionFailed) << location;
        EXPECT_EQ(error.errorDescription(), "Not a file or folder: " + location);
        const auto duplicate = errorOf([&] {
            executor()->execute(CleanCommand::duplicate(bare + "/kept.txt", DuplicateMode::trash), location);
        });
        EXPECT_EQ(duplicate.kind(), Error::Kind::preconditionFailed) << location;
    }
    EXPECT_TRUE(fs::exists(bare + "/kept.txt"));
    // The Trash may have no folder chosen yet, or one that was not created; either way nothing was
    // moved.
    EXPECT_TRUE(trash->folder().empty() || !fs::exists(trash->folder()));
}

TEST_F(ExecutorCommands, ADuplicateCopyGoesToTheTrashOnlyWhileTheKeptCopyIsThere) {
    const std::string copy = base + "/a/copy.bin";
    const std::string kept = base + "/b/kept.bin";
    writeFile(copy, "same");
    writeFile(kept, "same");
    auto run = [&](DuplicateMode mode) {
        return executor()->execute(CleanCommand::duplicate(kept, mode), ReclaimPlanItem::fileURL(copy));
    };
    // Clone mode is refused by this executor even though both copies exist.
    EXPECT_THROW(run(DuplicateMode::clone), DuplicateActionError);
    fs::remove(kept);
    // With the kept copy gone, the other one may be the last, so the move is refused and the file
    // must remain.
    EXPECT_THROW(run(DuplicateMode::trash), DuplicateActionError);
    EXPECT_TRUE(fs::exists(copy));
    writeFile(kept, "same");
    const auto result = run(DuplicateMode::trash);
    const auto* trashed = std::get_if<CleanCommandResult::Trashed>(&result.value);
    ASSERT_NE(trashed, nullptr);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(readFile(trashed->trashURL), "same");
    try {
        // The kept copy is there this time and the duplicate is not, which gives the Trash's own
        // error instead of a DuplicateActionError.
        run(DuplicateMode::trash);
        ADD_FAILURE() << "a vanished copy moved";
    } catch (const TrashError& error) {
        EXPECT_EQ(error.kind(), TrashError::Kind::fileMissing);
    }
}

}  // namespace
}  // namespace velmora
