// The system's file-system calls with a step of the test's own run right
// before the rename of one name, once: a drive mounted, a process killed,
// at that exact point of a Trash move.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Platform/FileSystemCalls.hpp"

namespace velmora::test {

class RenameHook final : public FileSystemCalls {
public:
    RenameHook(std::string name, std::function<void()> step)
        : name_(std::move(name)), step_(std::move(step)) {}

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
        return system_->renameAt(fromFolder, from, toFolder, to);
    }
    int unlinkAt(int folder, const char* name) override { return system_->unlinkAt(folder, name); }

private:
    std::string name_;
    std::function<void()> step_;
    std::shared_ptr<FileSystemCalls> system_ = FileSystemCalls::system();
};

}  // namespace velmora::test
