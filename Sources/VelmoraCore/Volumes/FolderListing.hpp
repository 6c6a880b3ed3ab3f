// Names in one folder, read without following a link at the folder itself.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::FolderListing {

// Every name in the folder (hidden ones too, never "." or ".."), in the order
// the file system gives them, at most `limit` of them; absent when the folder
// cannot be opened or read.
std::optional<std::vector<std::string>> names(const std::string& folder, std::size_t limit = SIZE_MAX);

// Every name in an open folder (the descriptor stays open and unmoved),
// never "." or ".."; `error` gets the errno of a failed listing, with the
// names read until then.
std::vector<std::string> namesIn(int folderFd, int& error);

// The folder and a name joined by "/", without doubling the slash of "/".
std::string child(const std::string& folder, const std::string& name);

// The part of the last path component after its last ".", in lower case;
// empty when there is none.
std::string lowercasedExtension(const std::string& path);

}  // namespace velmora::FolderListing
