// The outcome of one executed clean command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "Model/WorktreeRemovalRecord.hpp"

namespace velmora {

struct CleanCommandResult {
    // The item at originalURL is now at trashURL (file paths). A staged
    // move is only made ready: the item goes there when its batch of Trash
    // moves is carried out (TrashMoveBatch).
    struct Trashed {
        std::string originalURL;
        std::string trashURL;
        bool staged = false;
        bool operator==(const Trashed&) const = default;
    };
    // The item at path was deleted for good (a run that bypasses the Trash).
    struct Deleted {
        std::string path;
        // What the deletion measured it deleted, when it measured.
        std::optional<int64_t> deletedBytes{};
        bool operator==(const Deleted&) const = default;
    };
    struct ShellExited {
        int32_t exitCode = 0;
        // What the tool said it freed, when it says so (Docker's prunes).
        std::optional<int64_t> reportedFreedBytes;
        bool operator==(const ShellExited&) const = default;
    };

    std::variant<Trashed, ShellExited, WorktreeRemovalRecord, Deleted> value;

    static CleanCommandResult trashed(std::string originalURL, std::string trashURL) {
        return {Trashed{std::move(originalURL), std::move(trashURL)}};
    }
    static CleanCommandResult staged(std::string originalURL, std::string trashURL) {
        return {Trashed{std::move(originalURL), std::move(trashURL), true}};
    }
    static CleanCommandResult deleted(std::string path, std::optional<int64_t> deletedBytes = std::nullopt) {
        return {Deleted{std::move(path), deletedBytes}};
    }
    static CleanCommandResult shellExited(int32_t exitCode, std::optional<int64_t> reportedFreedBytes = {}) {
        return {ShellExited{exitCode, reportedFreedBytes}};
    }
    static CleanCommandResult worktreeRemoved(WorktreeRemovalRecord record) { return {std::move(record)}; }

    bool operator==(const CleanCommandResult&) const = default;
};

}  // namespace velmora
