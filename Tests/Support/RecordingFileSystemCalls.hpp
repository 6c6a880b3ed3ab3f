// File-system calls for tests: the system's own, each logged in order once
// it succeeded (with the paths of the descriptors it was given), and a call
// of a chosen kind made to fail once with a chosen error. Other writes a
// test wants in the same order (a record's) are logged with append().
#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/FileSystemCalls.hpp"

namespace velmora::test {

struct FileSystemCall {
    enum class Kind {
        create,
        write,
        dataSync,
        folderSync,
        fileSystemSync,
        rename,
        unlink,
        record,
        durableRecord
    };
    Kind kind;
    std::string path = {};  // the file or folder; a rename's source
    std::string to = {};    // a rename's destination
    std::string text = {};  // what a write wrote
};

class RecordingFileSystemCalls final : public FileSystemCalls {
public:
    explicit RecordingFileSystemCalls(std::vector<FileSystemCall>& log) : log_(log) {}

    // The next call of that kind fails with `error`, and is not logged.
    void failNext(FileSystemCall::Kind kind, int error = EIO) { failures_[kind] = error; }
    void append(FileSystemCall call) { log_.push_back(std::move(call)); }
    // How many calls of that kind were logged.
    std::size_t count(FileSystemCall::Kind kind) const;
    // One line per logged call: "syncfs <path>", "rename <from> -> <to>", ...
    std::vector<std::string> lines() const;

    int openAt(int folder, const char* name, int flags, mode_t mode) override;
    ssize_t write(int fd, const void* data, std::size_t size) override;
    int dataSync(int fd) override;
    int sync(int fd) override;
    int fileSystemSync(int fd) override;
    int renameAt(int fromFolder, const char* from, int toFolder, const char* to) override;
    int unlinkAt(int folder, const char* name) override;

    // The path a descriptor is open on.
    static std::string pathOf(int fd);

private:
    // True when the call is to fail (errno set).
    bool failing(FileSystemCall::Kind kind);
    int logged(int result, FileSystemCall call);

    std::vector<FileSystemCall>& log_;
    std::map<FileSystemCall::Kind, int> failures_;
    std::shared_ptr<FileSystemCalls> system_ = FileSystemCalls::system();
};

}  // namespace velmora::test
