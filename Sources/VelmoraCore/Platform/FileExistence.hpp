// Whether the file system has an entry at a path right now. A link counts as
// an entry of its own and is never followed, so a dangling link exists too.
#pragma once

#include <string>

namespace velmora {

class FileExistence {
public:
    virtual ~FileExistence() = default;
    virtual bool exists(const std::string& path) const = 0;

    static const FileExistence& system();
};

}  // namespace velmora
