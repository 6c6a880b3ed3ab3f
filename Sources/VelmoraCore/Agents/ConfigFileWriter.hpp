// Carries out a reviewed ConfigEdit: through symbolic links to the real file,
// refusing when the file changed since the review, with one backup beside
// the target, and an atomic write that keeps the file's permission bits.
// Backup and file are both created with those bits before any byte is
// written (0600 for a new file or one whose bits cannot be read), so a file
// holding API keys never becomes readable by others, not even for a moment.
// The re-check right before writing is the only guard against another
// writer; a change between the check and the rename goes unnoticed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class ConfigFileSystem;
struct ConfigEdit;

namespace ConfigFileWriter {

inline constexpr std::string_view backupSuffix = ".velmora-backup";
inline constexpr int maxLinkPasses = 32;
inline constexpr unsigned newFileMode = 0600;

// The real file behind the path: up to 31 links followed, relative links
// taken from the link's folder; absent for a loop or a longer chain.
std::optional<std::filesystem::path> resolvedTarget(const std::filesystem::path& url,
                                                    const ConfigFileSystem& fileSystem);

struct Snapshot {
    std::filesystem::path target;
    std::optional<std::string> data;  // absent when the file does not exist
};

// The target and its bytes, from which an edit is built. An existing file
// that cannot be read is never replaced: throws filesystem_error.
Snapshot snapshot(const std::filesystem::path& url, const ConfigFileSystem& fileSystem);

// Writes the edit. Throws MCPConfigError (unexpectedShape, changedSinceReview)
// or filesystem_error; a refused edit writes nothing.
void apply(const ConfigEdit& edit, const ConfigFileSystem& fileSystem);

std::filesystem::path backupURL(const std::filesystem::path& target);

}  // namespace ConfigFileWriter

}  // namespace velmora
