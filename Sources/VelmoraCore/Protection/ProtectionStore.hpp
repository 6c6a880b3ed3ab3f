// protection.json beside an index database: reads, writes, edits and resets
// the protection list. Holds nothing but the file's location; every call
// reads or writes the file anew.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "Protection/ProtectionList.hpp"

namespace velmora {

class IndexStore;

class ProtectionStore {
public:
    static constexpr const char* fileName = "protection.json";

    // The file exists but cannot be read or decoded; what() says why.
    struct LoadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The file exists but cannot be read, so it is not changed.
    struct EditError : std::runtime_error {
        EditError()
            : std::runtime_error("The protected list can't be changed because its file can't be read.") {}
    };

    // A store at an explicit file location.
    explicit ProtectionStore(std::filesystem::path url) : url_(std::move(url)) {}
    // The store beside a database file: the database's folder plus protection.json.
    static ProtectionStore forDatabase(const std::filesystem::path& databasePath);
    // The store beside the database that the index store has open.
    explicit ProtectionStore(const IndexStore& store);
    // ~/.velmora/protection.json, beside the default index.
    static ProtectionStore defaultStore();

    const std::filesystem::path& url() const { return url_; }

    // The list in the file. No file (or no folder) gives the empty list; a file
    // that exists but cannot be read or decoded throws LoadError.
    ProtectionList load() const;
    // For reclaim plans: a file that cannot be read is logged and gives the
    // unreadable list, which withholds every plan item.
    ProtectionList loadForPlanning() const;
    // For scans: a file that cannot be read counts as the empty list.
    ProtectionList loadForScanning() const;

    // Writes the list atomically (0600) into a private (0700) folder. Throws
    // the write's error (std::filesystem::filesystem_error or an encoding
    // error); the previous file then stays.
    void save(const ProtectionList& list) const;
    // Loads, applies the change and saves, holding an exclusive lock on
    // "protection.json.lock" beside the list throughout, so edits by several
    // processes never lose an entry; returns the list as saved. Throws
    // EditError, leaving the file alone, when it cannot be read.
    ProtectionList edit(const std::function<void(ProtectionList&)>& change) const;
    // Moves an existing file aside to "protection.json.unreadable-<UTC date
    // without colons>" and saves an empty list, under the edit lock; returns
    // where the old file went.
    std::optional<std::filesystem::path> reset(std::chrono::system_clock::time_point now) const;

private:
    std::filesystem::path lockURL() const;

    std::filesystem::path url_;
};

}  // namespace velmora
