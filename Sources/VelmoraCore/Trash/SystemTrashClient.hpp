// The production Trash client: the user's freedesktop.org Trash.
#pragma once

#include "Trash/FreedesktopTrash.hpp"
#include "Trash/TrashClient.hpp"

namespace velmora {

class SystemTrashClient : public TrashClient {
public:
    SystemTrashClient() : trash_(FreedesktopTrash::system()) {}
    explicit SystemTrashClient(FreedesktopTrash trash) : trash_(std::move(trash)) {}

    // An item that does not exist (a dangling link counts as missing) fails
    // with fileMissing; one that cannot be moved with cannotMove.
    std::map<std::string, std::string> recycle(const std::vector<std::string>& paths) override;

private:
    FreedesktopTrash trash_;
};

}  // namespace velmora
