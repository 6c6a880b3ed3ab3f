// The error of a move to the Trash. fileMissing means the item was already gone.
#pragma once

#include <exception>
#include <string>

namespace velmora {

class TrashError : public std::exception {
public:
    enum class Kind { cannotMove, fileMissing };

    static TrashError cannotMove(std::string path) { return {Kind::cannotMove, std::move(path)}; }
    static TrashError fileMissing(std::string path) { return {Kind::fileMissing, std::move(path)}; }

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }
    bool operator==(const TrashError& other) const { return kind_ == other.kind_ && path_ == other.path_; }

private:
    TrashError(Kind kind, std::string path);

    Kind kind_;
    std::string path_;
    std::string description_;
};

}  // namespace velmora
