// Putting an original copy back from the Trash: straight back when its place
// is free, and never through a folder that became a symbolic link.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Clones/DuplicateAction.hpp"
#include "Clones/DuplicateActionError.hpp"
#include "StubTrashClient.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// `base` is the canonical path of the test folder, so the one symbolic link that can lie on the
// way to `folder` is the one a test makes. The members are built in the order they stand: `folder`
// and `trashed` need `base`, and `base` needs `root`.
struct DuplicateUndo : ::testing::Test {
    test::TempDir root;
    std::string base = fs::canonical(root.path()).string();
    std::string folder = base + "/photos";
    std::string trashed = base + "/Trash/files/a.jpg";
    StubTrashClient trash;

    // `folder` is left uncreated, so each test decides whether it is a real directory or a link.
    void SetUp() override { writeFile(trashed, "original"); }
};

TEST_F(DuplicateUndo, TheCopyGoesStraightBackWhenItsPlaceIsFree) {
    fs::create_directories(folder);
    DuplicateAction::undoClone(folder + "/a.jpg", trashed, trash);
    EXPECT_EQ(readFile(folder + "/a.jpg"), "original");
    EXPECT_FALSE(fs::exists(trashed));
}

TEST_F(DuplicateUndo, AFolderReplacedByALinkIsRefusedAndItsTargetKept) {
    const std::string elsewhere = base + "/elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, folder);
    try {
        DuplicateAction::undoClone(folder + "/a.jpg", trashed, trash);
        // Without this line, a call that returned normally would skip the catch block and its
        // checks.
        ADD_FAILURE() << "put back through a link";
    } catch (const DuplicateActionError& error) {
        EXPECT_EQ(error.kind(), DuplicateActionError::Kind::refused);
        EXPECT_EQ(error.errorDescription(), "The folder is now a symbolic link.");
    }
    // A refusal leaves both ends as they were: nothing arrived behind the link and the trashed
    // file keeps its bytes.
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(readFile(trashed), "original");
    EXPECT_TRUE(trash.recycleCalls().empty());
}

}  // namespace
}  // namespace velmora
