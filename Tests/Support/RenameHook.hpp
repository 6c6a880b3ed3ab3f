// The system's file-system calls with a step of the test's own run right
// before the rename of one name, once: a drive mounted, a process killed,
// at that exact point of a Trash move. Or steps right before the renames in
// the order they come, whatever they rename: the first before the first,
// the second before the second (an empty one skips its rename).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/FileSystemCalls.hpp"

namespace velmora::test {

class RenameHook final : public FileSystemCalls {
public:
    RenameHook(std::string name, std::function<void()> step)
        : name_(std::move(name)), step_(std::move(step)) {}
    explicit RenameHook(std::vector<std::function<void()>> inOrder) : inOrder_(std::move(inOrder)) {}

    int openAt(int folder, const char* name, int flags, mode_t mode) override {
        return system_->openAt(folder, name, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return system_->write(fd, data, size);
    }
    int dataSync(int fd) override { return system_->dataSync(fd); }
    int sync(int fd) override { return system_->sync(fd); }
    int fileSystemSync(int fd) override { return system_->fileSystemSync(fd); }
    int renameAt(int fromFolder, const char* from, int toFolder, const char* to) override {
        if (step_ && name_ == from) std::exchange(step_, nullptr)();
        if (renames_ < inOrder_.size() && inOrder_[renames_]) inOrder_[renames_]();
        ++renames_;
        return system_->renameAt(fromFolder, from, toFolder, to);
    }
    int unlinkAt(int folder, const char* name) override { return system_->unlinkAt(folder, name); }

private:
    std::string name_;
    std::function<void()> step_;
    std::vector<std::function<void()>> inOrder_;
    std::size_t renames_ = 0;
    std::shared_ptr<FileSystemCalls> system_ = FileSystemCalls::system();
};

}  // namespace velmora::test
