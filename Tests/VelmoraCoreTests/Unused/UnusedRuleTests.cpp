/*
 * Checks how UnusedRule::evaluate turns a candidate's signals into an item with a confidence, or
 * into no item. Two builders make plain signals and candidates, so a table row states just what it
 * varies: kind, verdicts, strength and path. The path matters twice: inside a media library it
 * stops the item, and for a media master it caps the confidence. The last test follows one
 * candidate through to the finished item and checks signal order and carried fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Unused/UnusedRule.hpp"

using namespace velmora;
using K = UnusedSignalKind;
using V = UnusedVerdict;

namespace {

// An empty detail is replaced by the kind's raw name, so a signal has readable text without the
// caller writing it. The two null fields are the date and the list of lines, which these tests
// leave unset.
UnusedSignal ruleSignal(K kind, V verdict = V::unused, bool strong = false, std::string detail = "") {
    return {kind,   verdict, std::nullopt, detail.empty() ? std::string(rawValue(kind)) : detail,
            "test", strong,  std::nullopt};
}

// The default path is no media place, so with it the signals alone decide. Action and safety are
// the same for each kind, even a Docker image, because evaluate hands them over as given.
UnusedCandidate ruleCandidate(UnusedKind kind, std::vector<UnusedSignal> signals,
                          std::string path = "/Users/someone/Projects/app/node_modules") {
    UnusedCandidate c;
    c.path = std::move(path);
    c.title = "Title";
    c.allocSize = 1234;
    c.kind = kind;
    c.signals = std::move(signals);
    // Reads c.path because the path argument was moved from above and its value is no longer
    // specified.
    c.action = UnusedAction::trash(c.path);
    c.safety = ReclaimSafety::confirm;
    return c;
}

}  // namespace

// Unused signals are grouped in families, and an item needs two of them. Two weak families give
// medium, three weak or two strong give high, and one strong with one weak stays medium. A kind
// with anchors also needs one family from that set: install date plus saved state is no item for
// an app, while adding the launch log makes three families and high.
TEST(UnusedRule, DecidesByFamiliesAnchorsAndVetoes) {
    const auto& macOS = PlatformPathRules::macOS();
    const struct {
        const char* what;
        // The veto row puts its active signal last, after three strong unused ones, so enough
        // evidence early in the list must not end the check.
        UnusedCandidate candidate;
        // Null means no item at all. As inactiveProjectBuild asks for no anchor, null without a
        // veto means fewer than two families: contentModified, workingTreeModified and
        // simulatorDeviceData together count as one, and strength does not make up for a missing
        // second family.
        std::optional<UnusedConfidence> expected;
    } cases[] = {
        {"two signals of one family count once",
         ruleCandidate(UnusedKind::inactiveProjectBuild,
                   {ruleSignal(K::worktreeOrphaned, V::unused, true), ruleSignal(K::worktreeTempLocation, V::unused, true),
                    ruleSignal(K::worktreePrunable, V::unused, true)}),
         std::nullopt},
        {"contentModified and workingTreeModified are one family",
         ruleCandidate(UnusedKind::inactiveProjectBuild,
                   {ruleSignal(K::contentModified), ruleSignal(K::workingTreeModified), ruleSignal(K::simulatorDeviceData)}),
         std::nullopt},
        {"one sign of use vetoes, wherever it stands",
         ruleCandidate(UnusedKind::inactiveProjectBuild,
                   {ruleSignal(K::gitLastCommit, V::unused, true), ruleSignal(K::buildOutputModified, V::unused, true),
                    ruleSignal(K::contentModified, V::unused, true), ruleSignal(K::gitLocalActivity, V::active)}),
         std::nullopt},
        {"an empty anchor set passes with any two families",
         ruleCandidate(UnusedKind::inactiveProjectBuild, {ruleSignal(K::gitLastCommit), ruleSignal(K::buildOutputModified)}),
         UnusedConfidence::medium},
        {"context and blocker signals are no evidence",
         ruleCandidate(UnusedKind::inactiveProjectBuild,
                   {ruleSignal(K::gitLastCommit), ruleSignal(K::buildOutputModified, V::context),
                    ruleSignal(K::worktreeChanges, V::blocker)}),
         std::nullopt},
        {"app without an anchor family",
         ruleCandidate(UnusedKind::unlaunchedApp, {ruleSignal(K::appInstallDate), ruleSignal(K::appStateWritten)},
                   "/Applications/Old.app"),
         std::nullopt},
        {"app with the launch log as anchor: three families",
         ruleCandidate(UnusedKind::unlaunchedApp,
                   {ruleSignal(K::appInstallDate), ruleSignal(K::appStateWritten), ruleSignal(K::appLaunchLog)},
                   "/Applications/Old.app"),
         UnusedConfidence::high},
        {"two weak families",
         ruleCandidate(UnusedKind::oldIOSBackup, {ruleSignal(K::backupDate), ruleSignal(K::deviceLastConnected)}),
         UnusedConfidence::medium},
        {"two strong families",
         ruleCandidate(UnusedKind::oldIOSBackup,
                   {ruleSignal(K::backupDate, V::unused, true), ruleSignal(K::deviceLastConnected, V::unused, true)}),
         UnusedConfidence::high},
        {"one strong, one weak",
         ruleCandidate(UnusedKind::oldIOSBackup,
                   {ruleSignal(K::backupDate, V::unused, true), ruleSignal(K::deviceLastConnected)}),
         UnusedConfidence::medium},
        {"two strong signals of one family and a weak one",
         ruleCandidate(UnusedKind::oldIOSBackup,
                   {ruleSignal(K::backupDate), ruleSignal(K::newerVersionInstalled, V::unused, true),
                    ruleSignal(K::backupSuperseded, V::unused, true)}),
         UnusedConfidence::medium},
        {"three weak families",
         ruleCandidate(UnusedKind::oldIOSBackup,
                   {ruleSignal(K::backupDate), ruleSignal(K::deviceLastConnected), ruleSignal(K::backupSuperseded)}),
         UnusedConfidence::high},
        {"a Docker image needs its container references",
         ruleCandidate(UnusedKind::unreferencedDockerImage, {ruleSignal(K::dockerDangling), ruleSignal(K::dockerImageAge)},
                   "docker-image://0123456789ab"),
         std::nullopt},
        {"a Docker image with its references",
         ruleCandidate(UnusedKind::unreferencedDockerImage,
                   {ruleSignal(K::dockerDangling), ruleSignal(K::dockerContainerReferences, V::unused, true)},
                   "docker-image://0123456789ab"),
         UnusedConfidence::medium},
        {"a library package vetoes in any letter case",
         ruleCandidate(UnusedKind::staleDocument,
                   {ruleSignal(K::spotlightLastUsed), ruleSignal(K::dateAdded), ruleSignal(K::contentModified)},
                   "/Users/someone/Pictures/Photos Library.PhotosLibrary/originals/a.heic"),
         std::nullopt},
        {"a library folder name vetoes",
         ruleCandidate(UnusedKind::staleDocument,
                   {ruleSignal(K::spotlightLastUsed), ruleSignal(K::dateAdded), ruleSignal(K::contentModified)},
                   "/Users/someone/Pictures/Photo Booth Library/Pictures/a.jpg"),
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto item = UnusedRule::evaluate(c.candidate, macOS);
        // Presence is compared first and ends the test on a mismatch, so the expected value is
        // dereferenced below only when it exists.
        ASSERT_EQ(item.has_value(), c.expected.has_value()) << c.what;
        if (item) {
            EXPECT_EQ(item->confidence, *c.expected) << c.what;
        }
    }
}

// A path is a master either by its extension, in any letter case and any folder, or by lying below
// a media folder of the chosen table. Folder names are matched with their case: Pictures caps,
// pictures does not.
TEST(UnusedRule, MediaMastersAreCappedAtMedium) {
    // Three weak families give high on their own, so a medium in this table can come only from the
    // cap.
    const std::vector<UnusedSignal> threeFamilies{ruleSignal(K::spotlightLastUsed), ruleSignal(K::dateAdded),
                                                  ruleSignal(K::contentModified)};
    const struct {
        const char* path;
        // Picks the folder table. The .mkv row shows the difference: below Videos it is capped
        // with the system table but not with the macOS one, so its extension alone does not cap
        // it.
        bool macOSTable;
        UnusedConfidence expected;
    } cases[] = {
        {"/Users/someone/Movies/Trip/clip.mp4", true, UnusedConfidence::medium},
        {"/Users/someone/Movies/Trip/clip.mp4", false, UnusedConfidence::medium},
        {"/Users/someone/Pictures/shoot/x.jpg", true, UnusedConfidence::medium},
        {"/Users/someone/Downloads/holiday.MOV", true, UnusedConfidence::medium},
        {"/srv/archive/footage.Mov", false, UnusedConfidence::medium},
        {"/home/someone/Documents/raw.CR3", false, UnusedConfidence::medium},
        {"/home/someone/Videos/Trip/a.mkv", false, UnusedConfidence::medium},
        {"/home/someone/Pictures/Trip/a.png", false, UnusedConfidence::medium},
        {"/home/someone/Videos/Trip/a.mkv", true, UnusedConfidence::high},  // not a macOS place
        {"/home/someone/Movies/a.mkv", false, UnusedConfidence::high},
        {"/Users/someone/Pictures", true, UnusedConfidence::high},  // the folder itself
        {"/Users/someone/pictures/x.jpg", true, UnusedConfidence::high},
        {"/Users/someone/Documents/notes.lrcat.txt", true, UnusedConfidence::high},
    };
    for (const auto& c : cases) {
        const auto& rules = c.macOSTable ? PlatformPathRules::macOS() : PlatformPathRules::system();
        const auto item =
            UnusedRule::evaluate(ruleCandidate(UnusedKind::staleDocument, threeFamilies, c.path), rules);
        // The cap lowers the confidence but must not drop the item, so an item is required in each
        // row before its level is compared.
        ASSERT_TRUE(item) << c.path;
        EXPECT_EQ(item->confidence, c.expected) << c.path << (c.macOSTable ? " (macOS)" : " (system)");
    }
}

// The library test looks at each component of the path, the folders above a file included, while
// the master test here goes by the extension of the last one.
TEST(UnusedRule, LibraryAndMasterTestsOnPaths) {
    EXPECT_TRUE(UnusedRule::isInMediaLibrary("/Users/a/Music/Music Library.musiclibrary"));
    EXPECT_TRUE(UnusedRule::isInMediaLibrary("/Volumes/X/Catalog.LRCAT-DATA/file"));
    EXPECT_TRUE(UnusedRule::isInMediaLibrary("/Users/a/PHOTO BOOTH LIBRARY"));
    // Only the last extension of a component counts, which here is txt.
    EXPECT_FALSE(UnusedRule::isInMediaLibrary("/Users/a/notes.lrcat.txt"));
    // Without a dot the word is a plain name, not an extension.
    EXPECT_FALSE(UnusedRule::isInMediaLibrary("/Users/a/photoslibrary"));
    // Names of any length, in any letter case; a name that only begins with a dot has no extension.
    EXPECT_TRUE(
        UnusedRule::isInMediaLibrary("/Users/a/" + std::string(60, 'x') + ".PhotosLibrary/originals/1.heic"));
    EXPECT_TRUE(UnusedRule::isInMediaLibrary("/Users/a/Photo Booth Library/Pictures/1.jpg"));
    // The extension must match as a whole. A trailing digit makes it another one, just as it makes
    // another folder name in the next line.
    EXPECT_FALSE(UnusedRule::isInMediaLibrary("/Users/a/" + std::string(60, 'y') + "/x.photoslibrary2"));
    EXPECT_FALSE(UnusedRule::isInMediaLibrary("/Users/a/Photo Booth Library 2/x"));
    EXPECT_FALSE(UnusedRule::isInMediaLibrary("/Users/a/.photoslibrary/x"));
    // Pseudo-paths are never media, whatever their last component looks like.
    EXPECT_FALSE(UnusedRule::isInMediaLibrary("simctl-runtime://com.apple.x.photoslibrary"));
    EXPECT_FALSE(UnusedRule::isMediaMaster("simctl-runtime://Users/a/Movies/x.mov"));
    EXPECT_FALSE(UnusedRule::isMediaMaster("docker-image://clip.mp4"));
    EXPECT_FALSE(UnusedRule::isMediaMaster(""));
    // No media folder is needed when the extension is a master's.
    EXPECT_TRUE(UnusedRule::isMediaMaster("/x.braw"));

    // These numbers pin the rule's tables: adding or removing an extension or library name fails
    // here until the count is changed as well.
    EXPECT_EQ(UnusedRule::minimumIndependentFamilies, 2);
    EXPECT_EQ(UnusedRule::mediaLibraryExtensions().size(), 14u);
    EXPECT_EQ(UnusedRule::mediaLibraryNames().size(), 1u);
    EXPECT_EQ(UnusedRule::mediaMasterExtensions().size(), 31u);
}

TEST(UnusedRule, ItemCarriesEverySignalBlockerFirstInStableOrder) {
    // The signals are mixed on purpose and labelled by detail, so that a sort by rank has work to
    // do. Blocker 2 is strong and blocker 1 is weak, yet their order must hold: strength ranks
    // unused signals, not blockers.
    auto c = ruleCandidate(UnusedKind::staleWorktree,
                       {ruleSignal(K::worktreeStaleRefs, V::context, false, "context 1"),
                        ruleSignal(K::worktreeIdle, V::unused, false, "weak 1"),
                        ruleSignal(K::worktreeMergedAncestor, V::unused, true, "strong 1"),
                        ruleSignal(K::worktreeChanges, V::blocker, false, "blocker 1"),
                        ruleSignal(K::worktreeAgentMade, V::unused, false, "weak 2"),
                        ruleSignal(K::worktreeLinked, V::unused, true, "strong 2"),
                        ruleSignal(K::worktreeUnpushed, V::blocker, true, "blocker 2"),
                        ruleSignal(K::worktreeDetached, V::context, false, "context 2")},
                       "/Users/someone/.codex/worktrees/x1/app");
    c.worktree = WorktreeDetail{};
    c.worktree->worktreePath = c.path;
    c.safety = ReclaimSafety::destructive;
    // Passes c as an lvalue, so its fields stay intact for the comparisons below.
    const auto item = UnusedRule::evaluate(c, PlatformPathRules::macOS());
    ASSERT_TRUE(item);
    std::vector<std::string> order;
    for (const auto& s : item->signals) order.push_back(s.detail);
    // The ranks are blocker, strong unused, weak unused, context. Within a rank the input order
    // stays, so an unstable sort could swap two equal signals and fail here.
    EXPECT_EQ(order, (std::vector<std::string>{"blocker 1", "blocker 2", "strong 1", "strong 2", "weak 1",
                                               "weak 2", "context 1", "context 2"}));
    // A blocker does not act like an active signal: the item is still made and keeps the high
    // confidence its unused signals earn, but it reports itself as blocked.
    EXPECT_TRUE(item->isBlocked());
    EXPECT_EQ(item->confidence, UnusedConfidence::high);
    EXPECT_EQ(item->path, c.path);
    EXPECT_EQ(item->title, c.title);
    EXPECT_EQ(item->allocSize, c.allocSize);
    EXPECT_EQ(item->kind, c.kind);
    EXPECT_EQ(item->suggestedAction, c.action);
    EXPECT_EQ(item->safety, ReclaimSafety::destructive);
    EXPECT_EQ(item->worktree, c.worktree);

    // The moving form gives the same item.
    auto moved = c;
    // Moves from a copy, because c and the first item are still needed for the comparison.
    EXPECT_EQ(UnusedRule::evaluate(std::move(moved), PlatformPathRules::macOS()), item);
}
