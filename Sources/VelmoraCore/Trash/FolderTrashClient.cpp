#include "Trash/FolderTrashClient.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

#include <fmt/format.h>
#include <cstdio>
#include <filesystem>

#include "Trash/TrashError.hpp"

namespace velmora {

namespace {

// A random (version 4) UUID in its upper-case text form.
std::string randomUUID() {
    unsigned char b[16];
    size_t got = 0;
    while (got < sizeof b) {
        ssize_t n = getrandom(b + got, sizeof b - got, 0);
        if (n > 0) got += static_cast<size_t>(n);
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return fmt::format(
        "{:02X}{:02X}{:02X}{:02X}-{:02X}{:02X}-{:02X}{:02X}-{:02X}{:02X}-{:02X}{:02X}{:02X}{:02X}{:02X}{:"
        "02X}",
        b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}

std::string lastComponent(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

std::map<std::string, std::string> FolderTrashClient::recycle(const std::vector<std::string>& paths) {
    std::filesystem::create_directories(folder_);
    std::map<std::string, std::string> moved;
    for (const auto& path : paths) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0) throw TrashError::fileMissing(path);
        std::string destination = folder_ + "/" + randomUUID() + "-" + lastComponent(path);
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
            throw TrashError::cannotMove(path);
        }
        moved[path] = destination;
    }
    return moved;
}

}  // namespace velmora
