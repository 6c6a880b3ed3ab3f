// The refusals of putting a trashed item back; a refusal changes nothing.
#pragma once

#include <exception>

namespace velmora {

class TrashRestoreError : public std::exception {
public:
    enum class Kind { notInTrash, trashedItemMissing, originalOccupied };

    explicit TrashRestoreError(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    const char* errorDescription() const { return what(); }
    const char* what() const noexcept override;
    bool operator==(const TrashRestoreError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

}  // namespace velmora
