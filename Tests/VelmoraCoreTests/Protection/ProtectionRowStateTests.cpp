/*
 * Checks how a clean command and a row's members change what a protected entry means. A verdict
 * looks at the path and also at the folders the command touches elsewhere, so a harmless cache
 * path can still be refused. rowState then turns those verdicts into free, partial with a count,
 * or locked with the verdict that caused it. The last test feeds the same decision from the JSON
 * text of a stored record.
 */
#include <gtest/gtest.h>

#include "Model/DevCacheRecord.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Protection/ProtectionList.hpp"

using namespace velmora;

namespace {

ProtectionList rowProtecting(std::initializer_list<const char*> paths) {
    ProtectionList list;
    for (const char* p : paths) list.protected_.push_back(ProtectionEntry{p, {}});
    return list;
}

// Removing the folder touches nothing beyond the path judged, so the tests using it see the effect
// of paths alone.
const auto kTrash = CleanCommand::removeDirectory();

}  // namespace

TEST(ProtectionCommands, HomebrewCleanupHoldsAProtectedFolderInItsCellar) {
    // The entry has nothing to do with the cache path judged below; the link between them is the
    // brew command, which also works in the Cellar.
    const auto list = rowProtecting({"/opt/homebrew/Cellar/python@3.12"});
    const auto brew = CleanCommand::shellCommand("brew", {"cleanup", "-s", "--prune=all"});
    EXPECT_EQ(list.verdict("/Users/me/Library/Caches/Homebrew", brew),
              ProtectionVerdict::holds("/opt/homebrew/Cellar/python@3.12"));
    // Same list and same path, but without brew nothing reaches the Cellar.
    EXPECT_EQ(list.verdict("/Users/me/Library/Caches/Homebrew", kTrash), ProtectionVerdict::allowed());
    // A touched root inside a protected entry also gives holds.
    EXPECT_EQ(rowProtecting({"/usr/local"}).verdict("/cache", brew), ProtectionVerdict::holds("/usr/local"));
    // With an absolute executable only its own prefix counts.
    const auto linuxbrew = CleanCommand::shellCommand("/home/linuxbrew/.linuxbrew/bin/brew", {"cleanup"});
    // The prefix comes from the executable: dropping "/bin/brew" leaves
    // "/home/linuxbrew/.linuxbrew", so the entry under "/opt/homebrew" is out of reach.
    EXPECT_EQ(list.verdict("/cache", linuxbrew), ProtectionVerdict::allowed());
    EXPECT_EQ(rowProtecting({"/home/linuxbrew/.linuxbrew/Caskroom/x"}).verdict("/cache", linuxbrew),
              ProtectionVerdict::holds("/home/linuxbrew/.linuxbrew/Caskroom/x"));
}

TEST(ProtectionCommands, PlanItemsByFileURLOrPseudoURL) {
    const auto list = rowProtecting({"/Users/me/Docs"});
    ReclaimPlanItem file{ReclaimPlanItem::fileURL("/Users/me/Docs/old file.zip"), 10, ReclaimSafety::auto_,
                         kTrash, ReclaimSource::path("old file.zip")};
    EXPECT_EQ(file.path, "file:///Users/me/Docs/old%20file.zip");
    // The space is stored as "%20" in the URL and has to be decoded before the path is compared
    // with the entries.
    EXPECT_EQ(list.verdict(file), ProtectionVerdict::inside("/Users/me/Docs"));
    ReclaimPlanItem docker{"docker://local/images", 10, ReclaimSafety::confirm,
                           CleanCommand::shellCommand("docker", {"image", "prune"}),
                           ReclaimSource::devCache("Docker")};
    EXPECT_EQ(rowProtecting({"/"}).verdict(docker), ProtectionVerdict::allowed());
    EXPECT_EQ(ProtectionList::unreadable().verdict(docker), ProtectionVerdict::listUnreadable());
}

TEST(ProtectionRowState, MemberRows) {
    const auto list = rowProtecting({"/c/keep"});
    const std::vector<std::string> one{"/c/a", "/c/keep/x", "/c/b"};
    // One of the three members, "/c/keep/x", lies inside the entry, so the count is 1 and the
    // other two can still be cleaned.
    EXPECT_EQ(list.rowState("/c", one, kTrash), ProtectionRowState::partial(1));
    const std::vector<std::string> all{"/c/keep/1", "/c/keep/2", "/c/keep"};
    // With all three members affected nothing is left to clean, so the row is locked instead of
    // partial(3).
    EXPECT_EQ(list.rowState("/c", all, kTrash),
              ProtectionRowState::locked(ProtectionVerdict::inside("/c/keep")));
    // A member holding the entry is affected too; its own verdict locks the row.
    EXPECT_EQ(list.rowState("/", std::vector<std::string>{"/c"}, kTrash),
              ProtectionRowState::locked(ProtectionVerdict::holds("/c/keep")));
    // The row's own path inside an entry locks it whatever its members.
    EXPECT_EQ(list.rowState("/c/keep/row", std::vector<std::string>{"/elsewhere"}, kTrash),
              ProtectionRowState::locked(ProtectionVerdict::inside("/c/keep")));
    // Relative members are never affected, and members set the holding row aside.
    EXPECT_EQ(list.rowState("/c", std::vector<std::string>{"keep", "/c/other"}, kTrash),
              ProtectionRowState::free());
}

TEST(ProtectionRowState, WholeRows) {
    const auto list = rowProtecting({"/c/keep"});
    EXPECT_EQ(list.rowState("/c", std::nullopt, kTrash),
              ProtectionRowState::locked(ProtectionVerdict::holds("/c/keep")));
    // An empty member list means the same as none: the row is judged by its own path, which here
    // holds the entry.
    EXPECT_EQ(list.rowState("/c", std::vector<std::string>{}, kTrash),
              ProtectionRowState::locked(ProtectionVerdict::holds("/c/keep")));
    EXPECT_EQ(list.rowState("/d", std::nullopt, kTrash), ProtectionRowState::free());
    EXPECT_EQ(list.rowState("relative", std::nullopt, kTrash), ProtectionRowState::free());
    // The relative path was free a line ago; an unreadable list locks the row whatever its path
    // is.
    EXPECT_EQ(ProtectionList::unreadable().rowState("relative", std::nullopt, kTrash),
              ProtectionRowState::locked(ProtectionVerdict::listUnreadable()));
    EXPECT_EQ(ProtectionList::empty().rowState("/c", std::nullopt, kTrash), ProtectionRowState::free());
    // The lock comes from the command, as "/cache" itself neither holds the entry nor lies in it.
    EXPECT_EQ(rowProtecting({"/opt/homebrew/Cellar/x"})
                  .rowState("/cache", std::nullopt, CleanCommand::shellCommand("brew", {"cleanup"})),
              ProtectionRowState::locked(ProtectionVerdict::holds("/opt/homebrew/Cellar/x")));
}

TEST(ProtectionRowState, StoredRows) {
    const auto list = rowProtecting({"/opt/homebrew/Cellar/x", "/m/keep"});
    DevCacheRecord row;
    row.path = "/cache";
    row.cleanCommandJSON = CleanCommand::shellCommand("brew", {"cleanup"}).jsonText();
    // "/cache" matches no entry, so the lock shows that the command was read back from its JSON
    // text.
    EXPECT_TRUE(list.rowState(row).isLocked());
    row.cleanCommandJSON = "not json";  // read as a Trash move of the row
    EXPECT_EQ(list.rowState(row), ProtectionRowState::free());
    row.path = "/m";
    row.membersJSON = R"([{"path": "/m/keep", "sizeBytes": 1}, {"path": "/m/other", "sizeBytes": 2}])";
    // "/m" holds "/m/keep" and would be locked as a whole; the members narrow that to one affected
    // out of two.
    EXPECT_EQ(list.rowState(row), ProtectionRowState::partial(1));
    row.membersJSON = "[]";  // unreadable grouping: judged as a whole, never partial
    EXPECT_EQ(list.rowState(row), ProtectionRowState::locked(ProtectionVerdict::holds("/m/keep")));
}
