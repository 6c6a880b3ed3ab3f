// The .trashinfo file that sits beside each item of a freedesktop.org trash:
// <trash>/files/NAME is described by <trash>/info/NAME.trashinfo.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/Date.hpp"

namespace velmora::TrashInfoFile {

// The info file of an item directly inside a trash's files folder; nothing
// for any other path.
std::optional<std::string> infoPath(const std::string& trashedPath);

// A DeletionDate value, YYYY-MM-DDThh:mm:ss in local time; nothing when the
// text is not one.
std::optional<Date> parseDeletionDate(std::string_view text);

// The DeletionDate of an info file (never followed when it is a link);
// nothing when it cannot be read or holds no valid date.
std::optional<Date> readDeletionDate(const std::string& infoFile);

// Whether the info file, or what a power cut left of it (its text cut off
// anywhere, or nothing), reads as this system writes one for an item whose
// path is one of `originals`: "[Trash Info]", then a Path= that names it,
// whole or relative to a folder above it (a volume's top folder). Never
// followed when it is a link; false when it cannot be read.
bool mayDescribe(const std::string& infoFile, const std::vector<std::string>& originals);
// The same for the text of an info file.
bool textMayDescribe(const std::string& text, const std::vector<std::string>& originals);

// The text of the open info file (a regular file, at most 64 KiB read);
// nothing when it is no regular file or cannot be read.
std::optional<std::string> textOf(int infoFd);

// Writes a new info file at `newInfo` (created exclusively, 0600) with the
// contents of `oldInfo`, its Path= ending in `newName` where it ended in
// `oldName`: for an item renamed inside the trash. False with errno set when
// it cannot (EEXIST: `newInfo` is taken); `oldInfo` stays as it was.
bool writeRenamed(const std::string& oldInfo, const std::string& newInfo, const std::string& oldName,
                  const std::string& newName);

}  // namespace velmora::TrashInfoFile
