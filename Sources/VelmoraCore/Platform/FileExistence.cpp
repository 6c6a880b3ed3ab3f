/*
 * Answers from a single status call, through one shared instance without state; a failure of that
 * call, such as a denied folder, reads as no entry.
 */
#include "Platform/FileExistence.hpp"

#include <fcntl.h>
#include <sys/stat.h>

namespace velmora {

namespace {

class SystemFileExistence final : public FileExistence {
public:
    bool exists(const std::string& path) const override {
        if (path.empty()) return false;
        struct stat st {};
        return fstatat(AT_FDCWD, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }
};

}  // namespace

const FileExistence& FileExistence::system() {
    static const SystemFileExistence existence;
    return existence;
}

}  // namespace velmora
