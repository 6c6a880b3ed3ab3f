// A file of the duplicate search or of a duplicate action that could not be
// opened or read: "Could not read " and the file's name.
#pragma once

#include <exception>
#include <string>

namespace velmora {

class DuplicateReadError : public std::exception {
public:
    // The path (or a label such as "clone") of the file that failed.
    static DuplicateReadError unreadable(std::string path) { return DuplicateReadError(std::move(path)); }

    const std::string& path() const { return path_; }
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const DuplicateReadError& other) const { return path_ == other.path_; }

private:
    explicit DuplicateReadError(std::string path);

    std::string path_;
    std::string description_;
};

}  // namespace velmora
