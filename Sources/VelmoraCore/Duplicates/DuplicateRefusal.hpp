// Why a duplicate file may not be moved to the Trash or replaced by a clone,
// with the fixed English sentence shown for it.
#pragma once

#include <string>

namespace velmora {

class DuplicateRefusal {
public:
    enum class Kind { system, inTrash, bundle, library, gitStore, synced, velmoraTemp, modelStore };

    // A general exclusion, carrying its sentence.
    static DuplicateRefusal system(std::string reason) { return {Kind::system, std::move(reason)}; }
    static DuplicateRefusal inTrash() { return {Kind::inTrash, {}}; }
    static DuplicateRefusal bundle() { return {Kind::bundle, {}}; }
    static DuplicateRefusal library() { return {Kind::library, {}}; }
    static DuplicateRefusal gitStore() { return {Kind::gitStore, {}}; }
    static DuplicateRefusal synced() { return {Kind::synced, {}}; }
    static DuplicateRefusal velmoraTemp() { return {Kind::velmoraTemp, {}}; }
    // Inside a local model store, named by the tool's display name: the
    // model library's keep-one rule decides which copy goes.
    static DuplicateRefusal modelStore(std::string tool) { return {Kind::modelStore, std::move(tool)}; }

    Kind kind() const { return kind_; }
    std::string message() const;

    bool operator==(const DuplicateRefusal&) const = default;

private:
    DuplicateRefusal(Kind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}

    Kind kind_;
    std::string reason_;  // system: the sentence; modelStore: the tool
};

}  // namespace velmora
