// The file-system service behind AI clients' configuration files and their
// detection: reading other programs' files without blocking on a FIFO or a
// device, following symbolic links by hand, and writing a file atomically
// with given permission bits. Tests pass a fake or point the real one at a
// fixture folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class ConfigFileSystem {
public:
    // What a path names itself, symbolic links not followed.
    enum class EntryKind { regularFile, directory, symbolicLink, other };

    virtual ~ConfigFileSystem() = default;

    // Whether something exists at the path (symbolic links followed).
    virtual bool fileExists(const std::filesystem::path& path) const = 0;

    // Whether the path is a regular file the calling user may execute.
    virtual bool isExecutableFile(const std::filesystem::path& path) const = 0;

    // The contents of the regular file at the path; absent when nothing is
    // there. Throws std::filesystem::filesystem_error when something exists
    // but cannot be read (no permission, not a regular file, a read failure).
    virtual std::optional<std::string> contents(const std::filesystem::path& path) const = 0;

    // The names in the folder; absent when it cannot be listed.
    virtual std::optional<std::vector<std::string>> names(const std::filesystem::path& folder) const = 0;

    // The destination of the symbolic link at the path, as written in the
    // link; absent when the path is no link or cannot be read.
    virtual std::optional<std::string> linkDestination(const std::filesystem::path& path) const = 0;

    // The permission bits (0777) of the file at the path; absent when unknown.
    virtual std::optional<unsigned> permissionBits(const std::filesystem::path& path) const = 0;

    // What is at the path itself (a link is a link); absent when nothing is
    // there or it cannot be examined.
    virtual std::optional<EntryKind> entryKind(const std::filesystem::path& path) const = 0;

    // Creates the folder with intermediate folders. Throws filesystem_error.
    virtual void createDirectories(const std::filesystem::path& folder) const = 0;

    // The same, every folder it creates made with `mode` (0700 for a private
    // one); a folder that exists keeps its permissions. Throws filesystem_error.
    virtual void createDirectories(const std::filesystem::path& folder, unsigned mode) const = 0;

    // Removes the file or link at the path (never a folder); false when it
    // could not be removed.
    virtual bool removeFile(const std::filesystem::path& path) const = 0;

    // Replaces the file atomically; the new file has `mode` from its creation
    // on, before any byte is written. Throws filesystem_error.
    virtual void writeAtomically(std::string_view data, const std::filesystem::path& path, unsigned mode) const = 0;

    static const ConfigFileSystem& system();
};

}  // namespace velmora
