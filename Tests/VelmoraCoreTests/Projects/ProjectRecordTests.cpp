// The values of the projects page: git labels, record totals, folder paths,
// the build-folder rule and the scan limits.

#include <gtest/gtest.h>

#include <set>

#include "Model/L10n.hpp"
#include "Projects/ProjectBuildFolders.hpp"
#include "Projects/ProjectLimits.hpp"
#include "Projects/ProjectRecord.hpp"

namespace velmora {
namespace {

using Status = ProjectBuildFolder::Status;

// A file system that knows only a fixed set of existing paths.
class PathSetFileSystem : public UnusedFileSystem {
public:
    // The set is the whole disk for the test: nothing is added or looked up elsewhere later.
    explicit PathSetFileSystem(std::set<std::string> paths) : paths_(std::move(paths)) {}
    // Matches complete path strings. Listing "/p/c/CMakeLists.txt" does not make its parent "/p/c"
    // exist.
    bool fileExists(const std::string& path) const override { return paths_.count(path) > 0; }
    // False even for the parents of listed files, so the rule under test can rely only on names
    // and on fileExists.
    bool isDirectory(const std::string&) const override { return false; }
    std::optional<UnusedDate> modificationDate(const std::string&) const override { return std::nullopt; }
    std::vector<std::string> contentsOfDirectory(const std::string&) const override { return {}; }
    std::string readData(const std::string&) const override { return {}; }
    std::optional<UnusedDate> newestModification(const std::string&) const override { return std::nullopt; }
    std::optional<int64_t> allocatedSize(const std::string&) const override { return std::nullopt; }

private:
    std::set<std::string> paths_;
};

// Sets no reason for being unverified, so each state built here counts as verified and its labels
// follow from these five values.
ProjectGitState state(bool remote, std::optional<std::string> branch, std::optional<std::string> upstream,
                      int64_t changes, int64_t ahead) {
    ProjectGitState value;
    value.hasRemote = remote;
    value.branch = std::move(branch);
    value.upstream = std::move(upstream);
    value.changes = changes;
    value.ahead = ahead;
    return value;
}

TEST(ProjectGitState, LabelsFollowTheStateInOrder) {
    using L = ProjectGitLabel;
    auto unverified = ProjectGitState::unverified("git status failed or timed out", {});
    // A count that would normally give a label of its own, set here to show that an unverified
    // state hides it.
    unverified.changes = 5;
    // "Not pushed" needs a remote and a branch without an upstream. A detached head has no branch,
    // so it stays clean, and without a remote the label is "No remote" instead. Labels come in a
    // fixed order: changes, then commits, then the missing remote, as in the row with 2 changes
    // and 3 commits.
    const struct {
        const char* name;
        ProjectGitState state;
        std::vector<ProjectGitLabel> labels;
        bool clean;
        bool notPushed;
    } cases[] = {
        {"unverified hides the rest", unverified, {L::unverified()}, false, false},
        {"pushed and committed", state(true, "main", "origin/main", 0, 0), {L::clean()}, true, false},
        {"detached head", state(true, std::nullopt, std::nullopt, 0, 0), {L::clean()}, true, false},
        {"never pushed", state(true, "main", std::nullopt, 0, 0), {L::notPushed()}, false, true},
        {"never pushed with changes", state(true, "main", std::nullopt, 2, 0),
         {L::changes(2), L::notPushed()}, false, true},
        {"ahead of upstream", state(true, "main", "origin/main", 0, 1), {L::unpushed(1)}, false, false},
        {"no remote, changes and commits", state(false, "main", std::nullopt, 2, 3),
         {L::changes(2), L::unpushed(3), L::noRemote()}, false, false},
        {"no remote alone", state(false, "main", std::nullopt, 0, 0), {L::noRemote()}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.labels(), c.labels);
        EXPECT_EQ(c.state.isClean(), c.clean);
        // True only for a branch that was never pushed. Being one commit ahead of an upstream
        // gives a label but leaves this false.
        EXPECT_EQ(c.state.isNotPushed(), c.notPushed);
    }
    EXPECT_FALSE(unverified.isVerified());
    // An empty list of config findings does not make a state verified; here the reason alone marks
    // it as unverified.
    EXPECT_TRUE(unverified.unsafeConfig.empty());
    EXPECT_FALSE(unverified.hasRemote);
}

TEST(ProjectGitLabel, TextsAndHelp) {
    const struct {
        ProjectGitLabel label;
        const char* text;
        const char* help;
    } cases[] = {
        {ProjectGitLabel::clean(), "Clean", "Committed and pushed"},
        {ProjectGitLabel::changes(1), "1 change", "Uncommitted changes stay. Only build folders go."},
        {ProjectGitLabel::changes(2), "2 changes", "Uncommitted changes stay. Only build folders go."},
        {ProjectGitLabel::unpushed(1), "1 unpushed", "Commits not on the remote yet. They stay."},
        {ProjectGitLabel::unpushed(12), "12 unpushed", "Commits not on the remote yet. They stay."},
        {ProjectGitLabel::notPushed(), "Not pushed", "This branch was never pushed. It stays."},
        {ProjectGitLabel::noRemote(), "No remote", "No remote: this copy is the only one."},
        {ProjectGitLabel::unverified(), "Unverified", "Not checked, so nothing is offered."},
    };
    // Only the text carries the count, with the singular for exactly 1, while the help is the same
    // for 1 and 2 changes.
    for (const auto& c : cases) {
        EXPECT_EQ(c.label.text(), c.text);
        EXPECT_EQ(c.label.help(), c.help);
    }
    // Labels have an order of their own, apart from their text: clean comes before changes, and
    // not pushed before unverified.
    EXPECT_LT(ProjectGitLabel::clean(), ProjectGitLabel::changes(1));
    EXPECT_LT(ProjectGitLabel::notPushed(), ProjectGitLabel::unverified());
}

TEST(ProjectRecord, TotalsCountOnlyWhatGitDoesNotTrack) {
    ProjectRecord record;
    record.root = "/h/p/app";
    // The name is the last component of the root and is not stored separately.
    EXPECT_EQ(record.name(), "app");
    EXPECT_EQ(record.buildBytes(), 0);
    EXPECT_TRUE(record.folderNames().empty());
    // A record without folders is not in use, although no folder speaks against it.
    EXPECT_FALSE(record.isInUse());
    EXPECT_FALSE(record.isSelectable());

    record.folders = {
        {"/h/p/app/node_modules", 100, Status::freeable()},
        {"/h/p/app/dist", 50, Status::tracked()},
        {"/h/p/app/web/node_modules", 30, Status::freeable()},
        {"/h/p/app/build", 7, Status::unchecked()},
    };
    // The tracked dist is left out, and node_modules appears once although two folders bear that
    // name. The order is that of first appearance.
    EXPECT_EQ(record.folderNames(), (std::vector<std::string>{"node_modules", "build"}));
    // Everything but the tracked folder counts, 100 + 30 + 7 = 137. The freeable sum also leaves
    // out the unchecked 7, which gives 130.
    EXPECT_EQ(record.buildBytes(), 137);
    EXPECT_EQ(record.freeableBytes(), 130);
    EXPECT_EQ(record.freeableFolders().size(), 2u);
    EXPECT_FALSE(record.isSelectable()) << "still sizing";

    // The phase and the git state are both needed. Only after both are set does the record become
    // selectable, and replacing the git state with an unverified one takes that away again.
    record.phase = ProjectRecord::Phase::ready;
    record.git = state(true, "main", "origin/main", 0, 0);
    EXPECT_TRUE(record.isSelectable());
    record.git = ProjectGitState::unverified("git is not installed", {});
    EXPECT_FALSE(record.isSelectable());
    EXPECT_TRUE(record.isUnverified());

    ProjectRecord empty;
    empty.phase = ProjectRecord::Phase::ready;
    empty.git = state(true, "main", "origin/main", 0, 0);
    // The phase, git state and status all allow picking, so the size of zero is the only thing
    // that stands against it.
    empty.folders = {{"/h/p/app/node_modules", 0, Status::freeable()}};
    EXPECT_FALSE(empty.isSelectable()) << "nothing to free";

    ProjectRecord held;
    held.folders = {{"/a/node_modules", 1, Status::inUse({"node (4711)"})},
                    {"/a/b/node_modules", 1, Status::inUse({"sleep (1)"})}};
    // A project counts as in use when all its folders are held. One freeable folder added below is
    // enough to make it false, since something can still be removed.
    EXPECT_TRUE(held.isInUse());
    held.folders.push_back({"/a/c/node_modules", 1, Status::freeable()});
    EXPECT_FALSE(held.isInUse());
    // Holders are part of a status, so two statuses of the same kind differ when different
    // processes hold the folder.
    EXPECT_NE(Status::inUse({"a (1)"}), Status::inUse({"a (2)"}));
}

TEST(ProjectBuildFolder, RelativeToARoot) {
    const ProjectBuildFolder folder{"/p/app/node_modules", 1, Status::pending()};
    EXPECT_EQ(folder.relative("/p/app"), "node_modules");
    EXPECT_EQ(folder.relative("/p"), "app/node_modules");
    // Outside the given root the bare folder name is returned. "/p/ap" is such a case too: it is a
    // prefix of the text but not a parent folder.
    EXPECT_EQ(folder.relative("/q"), "node_modules");
    EXPECT_EQ(folder.relative("/p/ap"), "node_modules");
    EXPECT_EQ(folder.name(), "node_modules");
}

TEST(ProjectBuildFolders, NameAndMarkerRule) {
    // Each marker file stands beside the folders it vouches for, CMakeLists.txt for "/p/c/build"
    // and Cargo.toml for "/p/r/target".
    const PathSetFileSystem fs({"/p/c/CMakeLists.txt", "/p/r/Cargo.toml"});
    const struct {
        const char* folder;
        bool matches;
    } cases[] = {
        {"/anywhere/node_modules", true}, {"/anywhere/DerivedData", true}, {"/p/c/build", true},
        {"/p/c/Build", false},            {"/p/c/target", false},          {"/p/r/target", true},
        {"/p/r/src", false},              {"/p/x/dist", false},
    };
    // node_modules and DerivedData match anywhere by name. Other names also need a fitting marker
    // beside them: target fails next to CMakeLists.txt, and dist fails with no marker. Names are
    // case-sensitive, so "Build" is refused, and a marker does not help a name off the list, such
    // as src.
    for (const auto& c : cases) EXPECT_EQ(ProjectBuildFolders::matches(c.folder, fs), c.matches) << c.folder;
    EXPECT_EQ(ProjectBuildFolders::names().size(), 15u);
    // An empty marker list means that the name alone is enough, not that the folder can never
    // match.
    EXPECT_TRUE(ProjectBuildFolders::markers().at("DerivedData").empty());
}

TEST(ProjectLimits, Standard) {
    // Compares all limits at once and by position, so a change to any default, or to the order of
    // the fields, has to be repeated here.
    EXPECT_EQ(ProjectLimits::standard(), (ProjectLimits{2000, 2'000'000, 1'000'000, 90, 4}));
}

}  // namespace
}  // namespace velmora
