// The judge the Trash move and the permanent deletion ask right before they
// act: it hears the real path of what would go (the opened folder's real
// path and the item's name), and its refusal moves or deletes nothing and
// leaves no info file behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "Model/NeverReclaimedError.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/PermanentRemoval.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// A folder reached through a link (via -> real) holding one file, a Trash
// beside it, and a judge that records what it was asked and refuses while
// `refusing` is set.
struct JudgedRemoval : ::testing::Test {
    TempDir dir;
    fs::path root = fs::canonical(dir.path());
    fs::path item = root / "real/keys/id_ed25519";
    std::vector<std::string> asked;
    bool refusing = true;

    JudgedRemoval() {
        writeFile(item, "secret");
        fs::create_directory_symlink(root / "real", root / "via");
    }
    std::optional<std::string> judge(const std::string& realPath) {
        asked.push_back(realPath);
        if (!refusing) return std::nullopt;
        return std::string("Your key and keyring store is never reclaimed by Velmora.");
    }
    FreedesktopTrash trash() {
        const std::string top = root.string();
        return FreedesktopTrash({(root / "Trash").string(), getuid(),
                                 [] { return std::chrono::system_clock::from_time_t(1772600767); },
                                 [top](const std::string&) -> std::optional<std::string> { return top; },
                                 [this](const std::string& path) { return judge(path); }});
    }
    bool trashHoldsNothing() const {
        for (const char* part : {"files", "info"}) {
            const fs::path folder = root / "Trash" / part;
            if (fs::exists(folder) && !fs::is_empty(folder)) return false;
        }
        return true;
    }
};

TEST_F(JudgedRemoval, ARefusedTrashMoveLeavesTheItemAndNoInfoFile) {
    try {
        trash().trash((root / "via/keys/id_ed25519").string());
        FAIL() << "moved";
    } catch (const NeverReclaimedError& error) {
        EXPECT_STREQ(error.what(), "Your key and keyring store is never reclaimed by Velmora.");
    }
    EXPECT_EQ(asked, std::vector<std::string>{item.string()});
    EXPECT_EQ(readFile(item), "secret");
    EXPECT_TRUE(trashHoldsNothing());

    // Allowed, the same item moves, and its info file names the real path.
    refusing = false;
    const std::string moved = trash().trash((root / "via/keys/id_ed25519/").string());
    EXPECT_EQ(moved, (root / "Trash/files/id_ed25519").string());
    EXPECT_EQ(readFile(moved), "secret");
    EXPECT_NE(readFile(root / "Trash/info/id_ed25519.trashinfo").find("Path=" + item.string() + "\n"),
              std::string::npos);
}

TEST_F(JudgedRemoval, ARefusedDeletionDeletesNothing) {
    PermanentRemoval::Options options;
    options.judge = [this](const std::string& path) { return judge(path); };
    EXPECT_THROW(PermanentRemoval::remove((root / "real/keys").string(), options), NeverReclaimedError);
    EXPECT_EQ(asked, std::vector<std::string>{(root / "real/keys").string()});
    EXPECT_EQ(readFile(item), "secret");

    refusing = false;
    PermanentRemoval::remove((root / "real/keys").string(), options);
    EXPECT_FALSE(fs::exists(root / "real/keys"));
}

}  // namespace
}  // namespace velmora
