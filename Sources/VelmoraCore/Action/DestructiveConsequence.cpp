/*
 * Picks the sentence about what a plan item's removal costs, from its safety tier, then its
 * source, then for developer caches its path. `consequence` is the wider entry: it passes
 * destructive items to `warning` and handles confirm items itself. Both ask whether flatpak
 * uninstalls the item before they look at its source, because that answer overrides the source's
 * own text. Cache locations are matched by ordered text tests in `devCacheConsequence`, where the
 * first match wins. The only state kept here is one Docker sentence, stored at its first use.
 */
#include "Action/DestructiveConsequence.hpp"

#include "Docker/DockerPruneKind.hpp"
#include "Model/FlatpakUninstall.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "UnusedValues/UnusedKind.hpp"

namespace velmora {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Takes the last path component, with one trailing slash ignored: "/a/b/" and "/a/b" both give
// "b". The size test leaves "/" whole, and its leaf is then the empty string. The result is a view
// into the caller's text and must not outlive it.
std::string_view leafOf(std::string_view path) {
    if (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The path text of the item's URL: the file path, or the path part of a pseudo URL.
std::string pathText(const ReclaimPlanItem& item) {
    if (auto path = item.filePath()) return *path;
    std::string_view url = item.path;
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    url.remove_prefix(scheme + 3);
    const auto slash = url.find('/');
    return slash == std::string_view::npos ? std::string("/") : std::string(url.substr(slash));
}

// Reached for Docker only when the item's path names no single prune kind; `warning` tests that
// first.
std::string detectorWarning(const std::string& detectorName) {
    if (detectorName == "Docker") {
        return L10n::tr(
            "Reclaiming Docker.raw will remove all images, containers, volumes, and named pipes stored in Docker "
            "Desktop. You will need to re-pull images and re-create containers.");
    }
    if (detectorName == "Xcode") {
        return L10n::tr(
            "Reclaiming Xcode artifacts (Archives or Simulator state) will discard build outputs that may not be "
            "reproducible. Submitted-archive history is local-only and will be permanently lost.");
    }
    return L10n::tr("This is a destructive operation marked by the {} detector.", detectorName);
}

std::string unusedWarning(const std::string& kind, const std::string& label) {
    if (unusedKindFromRaw(kind) == UnusedKind::oldIOSBackup) {
        // The words are adapted before the backup's name goes in: a name is the user's own text.
        const std::string text = L10n::tr(PlatformWords::system().adapt(
            "Removing the backup {} deletes this Mac's copy of that device's data. If the device is lost, reset "
            "or no longer backs up to iCloud, it cannot be restored from this backup. Messages, photos and app "
            "data that exist only in this backup are gone once the Trash is emptied."));
        // The text still holds its {} after adapting and translating, so the label is filled in
        // here and not by L10n::tr.
        return fmt::vformat(text, fmt::make_format_args(label));
    }
    return L10n::tr("This is a destructive operation. {} cannot be rebuilt or downloaded again once the Trash is "
                    "emptied.",
                    label);
}

// A Flatpak application that flatpak uninstalls: nothing goes to the Trash.
std::optional<std::string> uninstallConsequence(const ReclaimPlanItem& item) {
    if (!FlatpakUninstall::appId(item.cleanCommand)) return std::nullopt;
    // An application item is named by `source.second`, any other item by the id in its command,
    // which the check above has shown to be present.
    const std::string name = item.source.kind == ReclaimSource::Kind::appBundle
                                 ? item.source.second
                                 : *FlatpakUninstall::appId(item.cleanCommand);
    return L10n::tr("Flatpak uninstalls {}: there is no Undo. It can be installed again from its source.",
                    name);
}

}  // namespace

std::optional<std::string> DestructiveConsequence::warning(const ReclaimPlanItem& item) {
    if (item.safety != ReclaimSafety::destructive) return std::nullopt;
    // Has to come before the switch: an uninstalled application would otherwise get the text about
    // lost Container data, which does not say that Undo is missing.
    if (auto uninstall = uninstallConsequence(item)) return uninstall;
    const auto& source = item.source;
    switch (source.kind) {
        case ReclaimSource::Kind::devCache:
            if (source.first == "Docker") {
                // A path that names one prune kind gets that kind's sentence; without one, the
                // text about Docker.raw as a whole applies.
                if (const auto part = dockerPruneKind(item.path)) return velmora::consequence(*part);
            }
            return detectorWarning(source.first);
        case ReclaimSource::Kind::appBundle:
            // The name is joined on outside `adapt`, so a name that happens to contain a platform
            // word stays as it is.
            return "Deleting " + source.second +
                   PlatformWords::system().adapt(
                       "'s data is unrecoverable from this Mac. Documents, settings, and signed-in sessions stored "
                       "in its Container/Application Support will be lost. iCloud-synced content is unaffected.");
        case ReclaimSource::Kind::path:
            return L10n::tr(
                "This is a destructive operation. Deleted files will not be retrievable from the Trash if you opted "
                "into permanent deletion.");
        case ReclaimSource::Kind::unused:
            // Leaves the switch for the return after it, where `source.first` is read as the
            // unused kind and `source.second` as the label.
            break;
    }
    return unusedWarning(source.first, source.second);
}

std::optional<std::string> DestructiveConsequence::consequence(const ReclaimPlanItem& item) {
    switch (item.safety) {
        case ReclaimSafety::auto_:
            return std::nullopt;
        case ReclaimSafety::destructive:
            return warning(item);
        case ReclaimSafety::confirm:
            break;
    }
    // Must stand before the developer-cache filter, which would drop an application's uninstall
    // and leave the user without a sentence.
    if (auto uninstall = uninstallConsequence(item)) return uninstall;
    if (item.source.kind != ReclaimSource::Kind::devCache) return std::nullopt;
    if (item.source.first == "Docker") {
        // The prune kind is read from the item's raw path, not from `pathText`, which cuts off the
        // scheme and host. Without a kind the item is described as a full prune, unlike in
        // `warning`, which then speaks of Docker.raw.
        if (const auto part = dockerPruneKind(item.path)) return velmora::consequence(*part);
        return dockerImageConsequence();
    }
    return devCacheConsequence(item.source.first, pathText(item));
}

const std::string& DestructiveConsequence::dockerImageConsequence() {
    // Callers hold a reference to this static, so it stays valid for them, but it keeps the
    // language of the first call.
    static const std::string text = L10n::tr(
        "Every stopped container, every image no container uses and the build cache are removed, with unused "
        "volumes and the data in them. Images download again when needed.");
    return text;
}

std::optional<std::string> DestructiveConsequence::devCacheConsequence(std::string_view detector,
                                                                       std::string_view path) {
    // Whole-name tests use the leaf, substring tests the full path. A pattern with a closing
    // slash, such as "/projects/", does not match a path that ends in "/projects"; one without it,
    // such as "/file-history", matches the folder itself and also longer names that begin the same
    // way.
    const std::string_view leaf = leafOf(path);
    if (detector == "ClaudeCode") {
        // Anchored at the start and tested first, so a temporary folder keeps this sentence even
        // when "/projects/" follows later in its path.
        if (path.starts_with("/private/tmp/claude-") || path.starts_with("/tmp/claude-")) {
            return L10n::tr(PlatformWords::system().adapt(
                "Finished sessions lose the saved output of their background tasks. macOS also clears this "
                "folder at restart."));
        }
        if (contains(path, "/file-history")) {
            return L10n::tr("Claude Code can no longer rewind file edits made in those sessions.");
        }
        if (contains(path, "/vm_bundles/")) {
            return L10n::tr(
                "Claude downloads the VM bundle again the next time it needs it, which can be about 10 GB.");
        }
        if (contains(path, "/projects/")) {
            return L10n::tr(
                "Those sessions can no longer be resumed with claude --resume, and their transcripts are gone once "
                "the Trash is emptied.");
        }
        return std::nullopt;
    }
    if (detector == "Codex") {
        // This pattern and "/sessions/" do not overlap: in "/archived_sessions/" an underscore,
        // not a slash, stands before "sessions". The leaf tests catch the folder itself when it is
        // given without a trailing slash, as in "/x/sessions".
        if (contains(path, "/archived_sessions/") || leaf == "archived_sessions") {
            return L10n::tr(
                "Those archived sessions can no longer be restored or resumed, and their transcripts are gone once "
                "the Trash is emptied.");
        }
        if (contains(path, "/sessions/") || leaf == "sessions") {
            return L10n::tr(
                "Those sessions can no longer be resumed with codex resume, and their transcripts are gone once the "
                "Trash is emptied.");
        }
        if (leaf.starts_with("logs_")) {
            return L10n::tr(
                "Codex loses its local diagnostic log history and starts a new log database on next launch.");
        }
        return std::nullopt;
    }
    if (detector == "Cursor" || detector == "VSCode") {
        // Compares the whole name, so the live "state.vscdb" does not get this sentence.
        if (leaf == "state.vscdb.backup") {
            const std::string editor = detector == "Cursor" ? "Cursor" : "VS Code";
            return editor +
                   " has no spare copy of its global state until it writes a new backup. The live database is not "
                   "touched.";
        }
        if (contains(path, "/workspaceStorage")) {
            return L10n::tr("Chat history, local file history and editor state saved for those deleted folders are "
                            "lost.");
        }
        if (leaf == "snapshots") return L10n::tr("Cursor writes the snapshot packs again when it next starts.");
        return std::nullopt;
    }
    if (detector == "GeminiCLI") {
        return L10n::tr(
            "Those Gemini CLI chats can no longer be resumed, and old checkpoints can no longer be restored.");
    }
    if (detector == "DockerModels") {
        return L10n::tr(
            "The model is removed with docker model rm and must be pulled again with docker model pull to use it.");
    }
    if (detector == "Ollama") {
        if (contains(path, "/manifests/")) {
            return L10n::tr(
                "The model is removed with ollama rm and must be pulled again with ollama pull to use it.");
        }
        // Has no closing slash, so the blobs folder itself matches as well as a single blob in it.
        if (contains(path, "/blobs")) {
            return L10n::tr("No installed model uses these blobs. An interrupted download starts over.");
        }
        return std::nullopt;
    }
    if (detector == "HuggingFace") {
        // Tested before the blob rule, which would otherwise claim "/blobs/x.incomplete" and speak
        // of pinned revisions.
        if (leaf.ends_with(".incomplete")) return std::nullopt;
        if (contains(path, "/snapshots") || contains(path, "/blobs/") || path.ends_with("/blobs")) {
            return L10n::tr("Code pinned to those exact revisions downloads them again on next use.");
        }
        // Stands for a whole repo folder, with a leaf such as "models--org--name". Paths inside it
        // under snapshots or blobs were taken by the test above.
        if (leaf.starts_with("models--") || leaf.starts_with("datasets--") || leaf.starts_with("spaces--")) {
            return L10n::tr("The repo downloads again on next use, which can be many GB.");
        }
        // The fallback of this detector: unlike the Ollama branch, it gives no empty answer for an
        // unrecognised path, so a new kind of location would get the dataset sentence.
        return L10n::tr("Datasets are downloaded and processed again on next use.");
    }
    if (detector == "LMStudio") return L10n::tr("The model must be downloaded again in LM Studio to use it.");
    // A detector without a branch ends here, so a confirm Xcode item shows no sentence although a
    // destructive one does.
    return std::nullopt;
}

}  // namespace velmora
