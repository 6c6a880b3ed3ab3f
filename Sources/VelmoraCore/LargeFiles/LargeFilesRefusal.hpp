// Why a ticked large file was left out of the plan: the single-item planner
// refused it, or it lies in an application bundle or a media library.
#pragma once

#include <string>
#include <utility>

#include "Explain/SingleItemRefusal.hpp"

namespace velmora {

class LargeFilesRefusal {
public:
    enum class Kind { item, app, library };

    static LargeFilesRefusal item(SingleItemRefusal refusal) { return {Kind::item, std::move(refusal)}; }
    static LargeFilesRefusal app() { return {Kind::app, SingleItemRefusal::noScan()}; }
    static LargeFilesRefusal library() { return {Kind::library, SingleItemRefusal::noScan()}; }

    Kind kind() const { return kind_; }
    // The single-item refusal; null unless the kind is `item`.
    const SingleItemRefusal* itemRefusal() const { return kind_ == Kind::item ? &item_ : nullptr; }
    std::string message() const;

    bool operator==(const LargeFilesRefusal& other) const {
        return kind_ == other.kind_ && (kind_ != Kind::item || item_ == other.item_);
    }

private:
    LargeFilesRefusal(Kind kind, SingleItemRefusal item) : kind_(kind), item_(std::move(item)) {}

    Kind kind_;
    SingleItemRefusal item_;  // meaningful only for `item`
};

}  // namespace velmora
