// The reviewed write of an AI client's configuration file.
#include "Agents/ConfigFileWriter.hpp"

#include "Agents/ConfigEdit.hpp"
#include "Agents/MCPConfigError.hpp"
#include "Platform/ConfigFileSystem.hpp"

namespace velmora::ConfigFileWriter {

// Each pass looks up one link, and the pass that finds none returns. With 32 passes, 31 links
// leave the last pass to confirm a real file, while a loop such as a to b to a uses up the passes
// and comes back absent.
std::optional<std::filesystem::path> resolvedTarget(const std::filesystem::path& url,
                                                    const ConfigFileSystem& fileSystem) {
    std::filesystem::path current = url;
    for (int pass = 0; pass < maxLinkPasses; ++pass) {
        const auto destination = fileSystem.linkDestination(current);
        if (!destination) return current;
        std::filesystem::path next(*destination);
        // A relative destination counts from the link's own folder, not the working directory:
        // /u/cfg/m.json pointing to ../dots/m.json gives /u/dots/m.json.
        if (!next.is_absolute()) next = current.parent_path() / next;
        current = next.lexically_normal();
    }
    return std::nullopt;
}

Snapshot snapshot(const std::filesystem::path& url, const ConfigFileSystem& fileSystem) {
    Snapshot result;
    // An unresolvable chain falls back to the path itself here; `apply` resolves again and refuses
    // it if that still fails.
    result.target = resolvedTarget(url, fileSystem).value_or(url);
    result.data = fileSystem.contents(result.target);
    return result;
}

std::filesystem::path backupURL(const std::filesystem::path& target) {
    return target.parent_path() / (target.filename().string() + std::string(backupSuffix));
}

void apply(const ConfigEdit& edit, const ConfigFileSystem& fileSystem) {
    const std::string shown = edit.url.string();
    const auto target = resolvedTarget(edit.url, fileSystem);
    if (!target) throw MCPConfigError(MCPConfigError::Kind::unexpectedShape, shown);
    // A link pointed elsewhere since the review would send the bytes to a file the user never saw.
    if (target->string() != edit.targetURL.string()) {
        throw MCPConfigError(MCPConfigError::Kind::changedSinceReview, shown);
    }
    std::optional<std::string> current;
    try {
        current = fileSystem.contents(*target);
    } catch (const std::filesystem::filesystem_error&) {
        // A file that cannot be read cannot be the one reviewed.
        throw MCPConfigError(MCPConfigError::Kind::changedSinceReview, shown);
    }
    // Absent equals only absent, so a file created or deleted since the review is a change, and an
    // empty file differs from a missing one.
    if (current != edit.before) throw MCPConfigError(MCPConfigError::Kind::changedSinceReview, shown);

    fileSystem.createDirectories(target->parent_path());
    unsigned mode = newFileMode;
    if (current) {
        mode = fileSystem.permissionBits(*target).value_or(newFileMode);
        // The backup comes first: if it throws, the configuration file has not been touched. Its
        // name is fixed, so each edit replaces the previous backup.
        fileSystem.writeAtomically(*current, backupURL(*target), mode);
    }
    fileSystem.writeAtomically(edit.after, *target, mode);
}

}  // namespace velmora::ConfigFileWriter
