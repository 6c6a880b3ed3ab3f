// A Trash client that moves items into one chosen folder, each under a fresh
// UUID prefix, so two items of the same name never meet.
#pragma once

#include "Trash/TrashClient.hpp"

namespace velmora {

class FolderTrashClient : public TrashClient {
public:
    explicit FolderTrashClient(std::string folder) : folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }

    // Creates the folder first (its error is thrown as std::filesystem_error);
    // a dangling link is present and moved as the link.
    std::map<std::string, std::string> recycle(const std::vector<std::string>& paths) override;

private:
    std::string folder_;
};

}  // namespace velmora
