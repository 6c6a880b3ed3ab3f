// The words for plan items that their own tool cleans: which items they are,
// the sentences for a plan of only such items and for a mixed plan, the
// command line, the one tool of a plan, and the volumes a Docker prune
// deletes for good.
#include <gtest/gtest.h>

#include "Action/ToolCleanedWording.hpp"

using namespace velmora;

namespace {

// Baseline item whose command is removeDirectory, which the cases below expect not to count as a
// tool's. byTool and the duplicate case start from it and replace only cleanCommand, so items
// differ in nothing but path and command.
ReclaimPlanItem trashed(const std::string& path) {
    return {ReclaimPlanItem::fileURL(path), 10, ReclaimSafety::confirm, CleanCommand::removeDirectory(),
            ReclaimSource::path("x")};
}

// The executable is kept as given, so a case can pass a full path or a bare name and check that
// both are read alike.
ReclaimPlanItem byTool(const std::string& path, std::string executable, std::vector<std::string> args) {
    auto item = trashed(path);
    item.cleanCommand = CleanCommand::shellCommand(std::move(executable), std::move(args));
    return item;
}

// The items go in as the plan's fourth member, by position; the other lists stay empty, so a count
// can come only from the items passed here.
ReclaimPlan wordingPlanOf(std::vector<ReclaimPlanItem> items) {
    return {"P", "S", {}, std::move(items), {}, {}};
}

// Shared by both tests that need a prune reaching volumes. Taking out "--volumes" changes the
// expected result: the same command without it gets no volumes note.
const std::vector<std::string> kFullPrune = {"system", "prune", "-a", "--volumes", "-f"};

}  // namespace

TEST(ToolCleanedWording, ToolItemsAndTheirTool) {
    struct Case {
        const char* name;
        ReclaimPlan plan;
        std::size_t toolItems;
        std::optional<std::string> soleTool;
    };
    // Neither removeDirectory nor a shell command: a duplicate must still count as no tool item.
    auto duplicate = trashed("/h/copy");
    duplicate.cleanCommand = CleanCommand::duplicate("/h/kept", DuplicateMode::clone);
    // A sole tool is expected only when the tool items agree on the executable's last path
    // component: "/usr/bin/npm" and "npm" make one tool, and the Trash move between them does not
    // matter. No tool items, or two different tools, give nullopt.
    const std::vector<Case> cases{
        {"Trash moves only", wordingPlanOf({trashed("/h/a"), duplicate}), 0, std::nullopt},
        {"a Docker prune", wordingPlanOf({byTool("/h/Docker.raw", "/usr/bin/docker", kFullPrune)}), 1, "docker"},
        {"two npm items beside a Trash move",
         wordingPlanOf({byTool("/h/.npm", "/usr/bin/npm", {"cache", "clean", "--force"}), trashed("/h/a"),
                 byTool("/h/.npm/_cacache", "npm", {"cache", "clean"})}),
         2, "npm"},
        {"ollama and npm",
         wordingPlanOf({byTool("/h/m", "/usr/local/bin/ollama", {"rm", "llama3:8b"}),
                 byTool("/h/.npm", "/usr/bin/npm", {"cache", "clean"})}),
         2, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToolCleanedWording::items(c.plan).size(), c.toolItems) << c.name;
        EXPECT_EQ(ToolCleanedWording::soleTool(c.plan), c.soleTool) << c.name;
    }
}

TEST(ToolCleanedWording, SentencesAndCommandLine) {
    EXPECT_EQ(ToolCleanedWording::everyItem(),
              "Every item is cleaned by its own tool (no Trash; it cannot be put back)");
    // One and two are both checked because the count changes more than the noun: "its" becomes
    // "their" and "it" becomes "they".
    EXPECT_EQ(ToolCleanedWording::someItems(1),
              "1 item cleaned by its own tool instead (no Trash; it cannot be put back)");
    EXPECT_EQ(ToolCleanedWording::someItems(2),
              "2 items cleaned by their own tool instead (no Trash; they cannot be put back)");
    // The folder of the executable is dropped, and "qwen:7b" needs no quotes.
    EXPECT_EQ(ToolCleanedWording::commandText(
                  CleanCommand::shellCommand("/usr/local/bin/ollama", {"rm", "qwen:7b"})),
              "ollama rm qwen:7b");
    // Without arguments no trailing space may follow the name.
    EXPECT_EQ(ToolCleanedWording::commandText(CleanCommand::shellCommand("npm", {})), "npm");
    // Arguments a shell would split or expand are quoted, as every shown command line is.
    EXPECT_EQ(ToolCleanedWording::commandText(CleanCommand::shellCommand(
                  "/usr/bin/git", {"-C", "/home/user/code/app", "worktree", "remove", "--",
                                   "/home/user/code/app-wt/feature one"})),
              "git -C /home/user/code/app worktree remove -- '/home/user/code/app-wt/feature one'");
    // A single quote cannot stand inside single quotes, so the text closes them, adds an escaped
    // quote and opens them again: it's becomes 'it'\''s'. Quoting $HOME keeps a shell from
    // expanding it.
    EXPECT_EQ(ToolCleanedWording::commandText(CleanCommand::shellCommand("brew", {"cleanup", "it's", "$HOME"})),
              "brew cleanup 'it'\\''s' '$HOME'");
}

TEST(ToolCleanedWording, OnlyADockerPruneOfVolumesDeletesThemForGood) {
    const std::string note = "Docker deletes the unused volumes and the data in them for good.";
    struct Case {
        CleanCommand command;
        std::optional<std::string> note;
    };
    // The note depends on program and subcommand together. Options before the subcommand, here -H
    // and its value, must not hide the prune, and "volume prune" earns the note without a
    // "--volumes" flag. Podman with the very same arguments gets none.
    const std::vector<Case> cases{
        {CleanCommand::shellCommand("/usr/bin/docker", kFullPrune), note},
        {CleanCommand::shellCommand("/usr/bin/docker", {"-H", "unix:///h/.docker/desktop/docker.sock",
                                                        "system", "prune", "-a", "--volumes", "-f"}),
         note},
        {CleanCommand::shellCommand("docker", {"volume", "prune", "-a", "-f"}), note},
        {CleanCommand::shellCommand("/usr/bin/docker", {"system", "prune", "-a", "-f"}), std::nullopt},
        {CleanCommand::shellCommand("/usr/bin/docker", {"image", "prune", "-a", "-f"}), std::nullopt},
        {CleanCommand::shellCommand("/usr/bin/docker", {"volume", "ls"}), std::nullopt},
        {CleanCommand::shellCommand("/usr/bin/podman", kFullPrune), std::nullopt},
        {CleanCommand::removeDirectory(), std::nullopt},
    };
    // These cases have no name, so the command's JSON text tells which one failed.
    for (const auto& c : cases) {
        EXPECT_EQ(ToolCleanedWording::volumesNote(c.command), c.note) << c.command.jsonText();
    }
}
