/*
 * Checks the wording shown to a user before an item is reclaimed, as exact strings, so a changed
 * word in the product code fails here. The first table feeds whole plan items to both warning and
 * consequence and ties the two together: where a row has a warning, consequence has to return that
 * same text. The second table goes one level lower and asks devCacheConsequence directly with a
 * detector name and a plain path. In both tables std::nullopt is a real expectation, meaning that
 * there is nothing to say.
 */
#include <gtest/gtest.h>

#include "Action/DestructiveConsequence.hpp"

using namespace velmora;

namespace {

// The size is fixed at 1 byte and the command at removeDirectory, because the rows differ only in
// URL, safety and source. No expected text mentions a size.
ReclaimPlanItem consequenceItem(std::string url, ReclaimSafety safety, ReclaimSource source) {
    return {std::move(url), 1, safety, CleanCommand::removeDirectory(), std::move(source)};
}
ReclaimPlanItem cache(const std::string& detector, const std::string& path, ReclaimSafety safety) {
    return consequenceItem(path.starts_with("/") ? ReclaimPlanItem::fileURL(path) : path, safety,
                ReclaimSource::devCache(detector));
}

const std::string kImages =
    "Every image no container uses is removed. Pulled images download again; images you built here are gone until "
    "you build them again.";
// Expected for Docker.raw at confirm safety. At destructive safety a Docker.raw path gets a
// different text, so the safety level takes part in the choice along with the detector and the
// path.
const std::string kDockerImage =
    "Every stopped container, every image no container uses and the build cache are removed, with unused volumes "
    "and the data in them. Images download again when needed.";
// Fallback for a destructive cache whose detector has no warning of its own. The detector name is
// inserted as given: the ClaudeCode row in the table expects the same sentence with its own name.
const std::string kGeneric = "This is a destructive operation marked by the Node detector.";

}  // namespace

// Warnings appear only in the destructive rows. Rows at auto_ or confirm expect none, and of those
// only the two Docker rows with kImages and kDockerImage still expect a consequence.
TEST(DestructiveConsequence, ItemTable) {
    using S = ReclaimSafety;
    struct Case {
        ReclaimPlanItem item;
        std::optional<std::string> warning;
        // Leaving this empty means two things. With no warning either, consequence must return
        // nothing; with a warning set, it must return the warning, as the loop below works out.
        std::optional<std::string> consequence;
    };
    // The title handed to ReclaimSource::unused appears word for word in the sentence. The kind
    // selects this text: the "noSuchKind" row falls back to a shorter sentence that still names
    // its title.
    const std::string backup =
        "Removing the backup Anna's iPhone deletes this computer's copy of that device's data. If the device is "
        "lost, reset or no longer backs up to iCloud, it cannot be restored from this backup. Messages, photos and "
        "app data that exist only in this backup are gone once the Trash is emptied.";
    // A name is the user's own text: its words are never adapted.
    const std::string macBackup =
        "Removing the backup this Mac deletes this computer's copy of that device's data. If the device is "
        "lost, reset or no longer backs up to iCloud, it cannot be restored from this backup. Messages, photos and "
        "app data that exist only in this backup are gone once the Trash is emptied.";
    // The data folder goes to the Trash, and no system sync keeps a copy.
    const std::string app =
        "Deleting Slack's data sends it to the Trash: documents, settings, and signed-in sessions stored in "
        "its "
        "data folder are lost once the Trash is emptied.";
    // Differs from the text above only in the display name. The bundle identifier com.apple.finder
    // therefore brings no special wording.
    const std::string finderApp =
        "Deleting Finder's data sends it to the Trash: documents, settings, and signed-in sessions stored in "
        "its "
        "data folder are lost once the Trash is emptied.";
    // The label given to ReclaimSource::path does not appear in this text, so it is the same for
    // whatever path was chosen.
    const std::string pathWarning =
        "This is a destructive operation. Deleted files will not be retrievable from the Trash if you opted into "
        "permanent deletion.";
    const std::vector<Case> cases = {
        {cache("Xcode", "/x", S::auto_), std::nullopt, std::nullopt},
        {consequenceItem("file:///a", S::confirm, ReclaimSource::appBundle("com.x", "X")), std::nullopt, std::nullopt},
        {consequenceItem("file:///a", S::confirm, ReclaimSource::path("a")), std::nullopt, std::nullopt},
        {consequenceItem("file:///a", S::confirm, ReclaimSource::unused("oldIOSBackup", "a")), std::nullopt, std::nullopt},
        {cache("Docker", "docker://local/images", S::confirm), std::nullopt, kImages},
        {cache("Docker", "/Users/me/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", S::confirm),
         std::nullopt, kDockerImage},
        {cache("Docker", "docker://local/volumes", S::destructive),
         "Data in those volumes is lost. Databases and files that containers saved there are deleted, and there is "
         "no Undo.",
         "Data in those volumes is lost. Databases and files that containers saved there are deleted, and there is "
         "no Undo."},
        {cache("Docker", "/d/Docker.raw", S::destructive),
         "Reclaiming Docker.raw will remove all images, containers, volumes, and named pipes stored in Docker "
         "Desktop. You will need to re-pull images and re-create containers.",
         std::nullopt},
        {cache("Xcode", "/x/Archives", S::destructive),
         "Reclaiming Xcode artifacts (Archives or Simulator state) will discard build outputs that may not be "
         "reproducible. Submitted-archive history is local-only and will be permanently lost.",
         std::nullopt},
        {cache("Node", "/n", S::destructive), kGeneric, kGeneric},
        {cache("ClaudeCode", "/h/.claude/projects/p", S::destructive),
         "This is a destructive operation marked by the ClaudeCode detector.", std::nullopt},
        {cache("docker", "docker://local/images", S::confirm), std::nullopt, std::nullopt},
        {consequenceItem("file:///b", S::destructive, ReclaimSource::unused("oldIOSBackup", "Anna's iPhone")), backup, backup},
        {consequenceItem("file:///b", S::destructive, ReclaimSource::unused("oldIOSBackup", "this Mac")), macBackup, macBackup},
        {consequenceItem("file:///b", S::destructive, ReclaimSource::unused("noSuchKind", "Old.dmg")),
         "This is a destructive operation. Old.dmg cannot be rebuilt or downloaded again once the Trash is emptied.",
         std::nullopt},
        {consequenceItem("file:///b", S::destructive, ReclaimSource::appBundle("com.tinyspeck.slackmacgap", "Slack")), app,
         app},
        {consequenceItem("file:///b", S::destructive, ReclaimSource::appBundle("com.apple.finder", "Finder")), finderApp,
         finderApp},
        {consequenceItem("file:///b", S::destructive, ReclaimSource::path("b")), pathWarning, pathWarning},
        {cache("ClaudeCode", "/h/.claude/nothing", S::confirm), std::nullopt, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(DestructiveConsequence::warning(c.item), c.warning) << "case " << i;
        // Chooses which field to compare with. The destructive Docker.raw row has a warning and no
        // consequence, so it takes the else branch; the confirm row for images has no warning but
        // a consequence, so it is compared here.
        if (c.consequence || !c.warning) {
            EXPECT_EQ(DestructiveConsequence::consequence(c.item), c.consequence) << "case " << i;
        } else {
            EXPECT_EQ(DestructiveConsequence::consequence(c.item), c.warning) << "case " << i;
        }
    }
}

// The detector is decisive and the path then selects among its sentences. "/h/.claude/projects/x"
// yields nothing under Xcode, nor under "claudecode" in lower case.
TEST(DestructiveConsequence, DevCacheTable) {
    struct Case {
        const char* detector;
        // A plain file path, unlike the URL that a plan item carries in the table above.
        const char* path;
        std::optional<std::string> text;
    };
    // Expected for both /tmp and /private/tmp, since macOS reaches the same folder under either
    // name. The first row also has a "projects" part below claude-501 and must still get this
    // text, not the one about resuming sessions.
    const std::string background =
        "Finished sessions lose the saved output of their background tasks. Linux also clears this folder at "
        "restart.";
    // Expected with and without something after archived_sessions, including a bare trailing
    // slash.
    const std::string archived =
        "Those archived sessions can no longer be restored or resumed, and their transcripts are gone once the "
        "Trash is emptied.";
    const std::string sessions =
        "Those sessions can no longer be resumed with codex resume, and their transcripts are gone once the Trash "
        "is emptied.";
    const std::string snapshots = "Cursor writes the snapshot packs again when it next starts.";
    // Covers the snapshots and blobs folders of a model as well as a single blob inside. A
    // snapshot path ending in ".incomplete" is the exception and expects no text.
    const std::string revisions = "Code pinned to those exact revisions downloads them again on next use.";
    // Used for whole datasets-- and spaces-- folders under hub. The separate /hf/datasets folder
    // has another sentence, because its content is processed again as well as downloaded.
    const std::string repo = "The repo downloads again on next use, which can be many GB.";
    const std::vector<Case> cases = {
        {"ClaudeCode", "/tmp/claude-501/projects/x", background},
        {"ClaudeCode", "/private/tmp/claude-501", background},
        {"ClaudeCode", "/h/.claude/file-history/a", "Claude Code can no longer rewind file edits made in those sessions."},
        {"ClaudeCode", "/h/Library/Application Support/Claude/vm_bundles/b",
         "Claude downloads the VM bundle again the next time it needs it, which can be about 10 GB."},
        {"ClaudeCode", "/h/.claude/projects/p",
         "Those sessions can no longer be resumed with claude --resume, and their transcripts are gone once the "
         "Trash is emptied."},
        {"ClaudeCode", "/h/.claude/todos", std::nullopt},
        {"Codex", "/h/.codex/archived_sessions/2025", archived},
        {"Codex", "/h/.codex/archived_sessions/", archived},
        {"Codex", "/h/.codex/sessions", sessions},
        {"Codex", "/h/.codex/sessions/2025/01", sessions},
        {"Codex", "/h/.codex/logs_1.sqlite",
         "Codex loses its local diagnostic log history and starts a new log database on next launch."},
        {"Codex", "/h/.codex/other", std::nullopt},
        {"Cursor", "/g/User/globalStorage/state.vscdb.backup",
         "Cursor has no spare copy of its global state until it writes a new backup. The live database is not "
         "touched."},
        {"VSCode", "/g/User/globalStorage/state.vscdb.backup",
         "VS Code has no spare copy of its global state until it writes a new backup. The live database is not "
         "touched."},
        {"VSCode", "/g/User/workspaceStorage/abc",
         "Chat history, local file history and editor state saved for those deleted folders are lost."},
        {"VSCode", "/g/snapshots", snapshots},
        {"Cursor", "/g/other", std::nullopt},
        {"GeminiCLI", "/h/.gemini/tmp",
         "Those Gemini CLI chats can no longer be resumed, and old checkpoints can no longer be restored."},
        {"DockerModels", "/x",
         "The model is removed with docker model rm and must be pulled again with docker model pull to use it."},
        {"Ollama", "/h/.ollama/models/manifests/r/l",
         "The model is removed with ollama rm and must be pulled again with ollama pull to use it."},
        {"Ollama", "/h/.ollama/models/blobs", "No installed model uses these blobs. An interrupted download starts over."},
        {"Ollama", "/h/.ollama/other", std::nullopt},
        {"HuggingFace", "/hf/hub/models--a--b/snapshots/x.incomplete", std::nullopt},
        {"HuggingFace", "/hf/hub/models--a--b/snapshots", revisions},
        {"HuggingFace", "/hf/hub/models--a--b/blobs/123", revisions},
        {"HuggingFace", "/hf/hub/models--a--b/blobs", revisions},
        {"HuggingFace", "/hf/hub/datasets--a--b", repo},
        {"HuggingFace", "/hf/hub/spaces--a--b/", repo},
        {"HuggingFace", "/hf/datasets/squad", "Datasets are downloaded and processed again on next use."},
        {"LMStudio", "/h/.lmstudio/models/x", "The model must be downloaded again in LM Studio to use it."},
        {"Docker", "/x", std::nullopt},
        {"Xcode", "/h/.claude/projects/x", std::nullopt},
        {"claudecode", "/h/.claude/projects/x", std::nullopt},
    };
    for (const auto& c : cases) {
        // The detector and path are printed on a mismatch, which identifies the row because no
        // pair occurs twice.
        EXPECT_EQ(DestructiveConsequence::devCacheConsequence(c.detector, c.path), c.text)
            << c.detector << " " << c.path;
    }
}
