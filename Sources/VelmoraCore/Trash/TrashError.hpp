// The error of a move to the Trash. fileMissing means the item was already
// gone. A refused move says why when the reason is known ("Could not move X
// to Trash: No permission.").
#pragma once

#include <exception>
#include <string>

namespace velmora {

class TrashError : public std::exception {
public:
    enum class Kind { cannotMove, fileMissing };

    static TrashError cannotMove(std::string path, std::string reason = {}) {
        return {Kind::cannotMove, std::move(path), std::move(reason)};
    }
    // cannotMove with the phrase of an operating-system error (errno).
    static TrashError cannotMove(std::string path, int error);
    // The short phrase for an operating-system error of a move: "No
    // permission", "Read-only file system", "Device or resource busy", "Its
    // path is too long (4,096 bytes or more)", …
    static std::string reasonFor(int error);
    static TrashError fileMissing(std::string path) { return {Kind::fileMissing, std::move(path), {}}; }

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    // Why the move was refused; empty when unknown.
    const std::string& reason() const { return reason_; }
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }
    bool operator==(const TrashError& other) const { return kind_ == other.kind_ && path_ == other.path_; }

private:
    TrashError(Kind kind, std::string path, std::string reason);

    Kind kind_;
    std::string path_;
    std::string reason_;
    std::string description_;
};

}  // namespace velmora
