// The worktree row behind an Unused entry, held once on the heap and shared
// by the entry's copies: the many entries without one (every item row) stay
// small, and copying a worktree entry copies no row. Reads and compares as
// the optional row it stands for: two are equal when both are empty or both
// hold equal rows.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "Worktrees/WorktreeRowModel.hpp"

namespace velmora {

class SharedWorktreeRow {
public:
    SharedWorktreeRow() = default;
    // Not explicit: a row, or an optional one, is assigned as to the
    // optional it stands for.
    SharedWorktreeRow(WorktreeRowModel row)
        : row_(std::make_shared<const WorktreeRowModel>(std::move(row))) {}
    SharedWorktreeRow(std::optional<WorktreeRowModel> row) {
        if (row) row_ = std::make_shared<const WorktreeRowModel>(std::move(*row));
    }

    void reset() { row_.reset(); }

    explicit operator bool() const { return row_ != nullptr; }
    const WorktreeRowModel& operator*() const { return *row_; }
    const WorktreeRowModel* operator->() const { return row_.get(); }

    bool operator==(const SharedWorktreeRow& other) const {
        if (row_ == other.row_) return true;
        return row_ != nullptr && other.row_ != nullptr && *row_ == *other.row_;
    }

private:
    std::shared_ptr<const WorktreeRowModel> row_;
};

}  // namespace velmora
