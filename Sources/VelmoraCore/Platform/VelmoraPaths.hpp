// Where the index lives and how the product's private files stay private:
// the default index location, owner-only folders (0700) and files (0600), the
// five members of one index, and atomic private writes.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace velmora {

namespace VelmoraPaths {

inline constexpr unsigned privateDirectoryMode = 0700;
inline constexpr unsigned privateFileMode = 0600;

// ~/.velmora/index.sqlite; prepares ~/.velmora (0700) but creates no file.
std::filesystem::path defaultDatabaseURL();

// Creates the folder (with intermediate folders) at 0700, or tightens an
// existing folder of the calling user to 0700. Best effort, silent.
void preparePrivateDirectory(const std::filesystem::path& url);

// The database, "-wal", "-shm", "-journal" and ".compacting", in this order.
std::vector<std::filesystem::path> indexFiles(const std::filesystem::path& databaseURL);

// Creates an empty 0600 file unless something (even a link) exists there.
void createPrivateFileIfMissing(const std::filesystem::path& url);

// restrictFile for each of the index files.
void restrictIndexFiles(const std::filesystem::path& databaseURL);

// Tightens an existing regular file of the calling user to 0600; links,
// other kinds of files and other users' files are left alone.
void restrictFile(const std::filesystem::path& url);

// Replaces the file atomically and durably with `data` (mode 0600 unless the
// caller keeps another file's bits): writes a temporary file in the same
// folder, created with its final mode before any byte, syncs it, renames it over the file and
// syncs the folder, so a crash leaves either the old or the new contents,
// never an empty file. Throws std::filesystem::filesystem_error; the old
// contents survive every failure before the rename (only a failed folder
// sync throws with the new contents already in place).
void writePrivate(std::string_view data, const std::filesystem::path& url, unsigned mode = privateFileMode);

}  // namespace VelmoraPaths

}  // namespace velmora
