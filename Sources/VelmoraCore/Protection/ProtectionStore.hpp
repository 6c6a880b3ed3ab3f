// protection.json beside an index database: reads, writes, edits and resets
// the protection list. Holds nothing but the file's location; every call
// reads or writes the file anew.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "Protection/ProtectionList.hpp"

namespace velmora {

class ProtectionStore {
public:
    static constexpr const char* fileName = "protection.json";

    // The file exists but cannot be read or decoded; what() says why.
    struct LoadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A store at an explicit file location.
    explicit ProtectionStore(std::filesystem::path url) : url_(std::move(url)) {}
    // The store beside a database file: the database's folder plus protection.json.
    static ProtectionStore forDatabase(const std::filesystem::path& databasePath);
    // ~/.velmora/protection.json, beside the default index.
    static ProtectionStore defaultStore();

    const std::filesystem::path& url() const { return url_; }

    // The list in the file. No file (or no folder) gives the empty list; a file
    // that exists but cannot be read or decoded throws LoadError.
    ProtectionList load() const;
    // For scans: a file that cannot be read counts as the empty list.
    ProtectionList loadForScanning() const;

private:
    std::filesystem::path url_;
};

}  // namespace velmora
