// A copy that went to the Trash under a hidden name gets its plain name back
// there, with its .trashinfo moved along, so other Trash tools list it by name.
#include <gtest/gtest.h>

#include <filesystem>

#include "Clones/DuplicateAction.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct GiveRealName : ::testing::Test {
    test::TempDir dir;
    fs::path trash = dir.path() / "Trash";
    std::string hidden = ".velmora-clone-0a1b2c3d-photo.jpg";

    void SetUp() override {
        fs::create_directories(trash / "files");
        fs::create_directories(trash / "info");
    }

    std::string trashItem(const std::string& name) {
        test::writeFile(trash / "files" / name, "copy");
        test::writeFile(trash / "info" / (name + ".trashinfo"),
                        "[Trash Info]\nPath=/home/u/" + name + "\nDeletionDate=2026-01-02T03:04:05\n");
        return (trash / "files" / name).string();
    }
};

TEST_F(GiveRealName, TakesTheFirstFreeNumberedNameAndMovesTheInfoAlong) {
    trashItem("photo.jpg");
    trashItem("photo 2.jpg");
    // A name is taken when only its info file exists, too.
    test::writeFile(trash / "info" / "photo 3.jpg.trashinfo", "[Trash Info]\n");
    const auto renamed = DuplicateAction::giveRealName(trashItem(hidden), "photo.jpg");
    EXPECT_EQ(renamed, (trash / "files" / "photo 4.jpg").string());
    EXPECT_EQ(test::readFile(renamed), "copy");
    EXPECT_FALSE(fs::exists(trash / "files" / hidden));
    EXPECT_FALSE(fs::exists(trash / "info" / (hidden + ".trashinfo")));
    EXPECT_EQ(test::readFile(trash / "info" / "photo 4.jpg.trashinfo"),
              "[Trash Info]\nPath=/home/u/photo.jpg\nDeletionDate=2026-01-02T03:04:05\n");
}

TEST_F(GiveRealName, WithoutAnExtensionTheNumberGoesAtTheEnd) {
    trashItem("notes");
    const auto renamed = DuplicateAction::giveRealName(trashItem(".velmora-clone-0a1b2c3d-notes"), "notes");
    EXPECT_EQ(renamed, (trash / "files" / "notes 2").string());
}

TEST_F(GiveRealName, AnyOtherNameStaysAsItIs) {
    const auto plain = trashItem("photo.jpg");
    EXPECT_EQ(DuplicateAction::giveRealName(plain, "photo.jpg"), plain);
    const auto unlike = trashItem(".velmora-clone-xyz-photo.jpg");
    EXPECT_EQ(DuplicateAction::giveRealName(unlike, "photo.jpg"), unlike);
}

}  // namespace
}  // namespace velmora
