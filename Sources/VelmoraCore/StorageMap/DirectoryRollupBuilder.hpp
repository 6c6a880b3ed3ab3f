// Turns a scan's rows, fed in ascending id order, into a tree of folders with
// subtree totals, bytes by category and the 64 largest direct files of each
// folder; encodes each folder's payload and writes the tree as one
// `dir_rollups` row per folder, numbered breadth-first from 1 at the root.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/FileEntry.hpp"

namespace velmora {

class SQLiteDatabase;

class DirectoryRollupBuilder {
public:
    static constexpr std::size_t maximumTopFiles = 64;

    struct Dir {
        std::string name;
        // The name as its bytes are, so names in another encoding than UTF-8
        // stay apart; keyed by the composed form, so canonically equivalent
        // names meet.
        std::unordered_map<std::string, std::unique_ptr<Dir>> children;
        bool ownRowIsDirectory = false;
        std::int64_t ownBytes = 0;
        std::int64_t ownFiles = 0;
        std::unique_ptr<CategorySlots> ownCategory;
        std::int64_t fileCount = 0;
        std::int64_t fileBytes = 0;
        std::unique_ptr<CategorySlots> fileCategory;
        std::vector<FileEntry> top;
        std::size_t worst = 0;
        std::int64_t totalBytes = 0;
        std::int64_t totalFiles = 0;
        CategorySlots totalCategory{};
    };

    DirectoryRollupBuilder();

    void addRow(std::int64_t rowId, std::optional<std::string_view> pathBytes, std::int64_t allocSize,
                bool isDirectory, long long categoryIndex);
    static void finalize(Dir& dir);
    static std::vector<std::uint8_t> payload(const Dir& dir);
    // Inserts one row per folder; empties the folders as it goes, so a tree is
    // written once. Throws the database's error.
    void write(SQLiteDatabase& db, std::int64_t treeKey);

    Dir& root() { return *root_; }
    std::int64_t rowCount() const { return rowCount_; }
    std::int64_t firstRowId() const { return firstRowId_; }
    std::int64_t lastRowId() const { return lastRowId_; }
    const CategorySlots& categoryBytes() const { return categoryBytes_; }
    const std::array<std::int64_t, 7>& categoryRows() const { return categoryRows_; }
    std::int64_t totalBytes() const { return totalBytes_; }

private:
    Dir& folder(std::string_view base);
    static Dir& childNamed(Dir& parent, std::string_view leafBytes);
    static void addFile(Dir& dir, std::string_view leaf, std::int64_t allocSize, int slot);

    std::unique_ptr<Dir> root_;
    std::int64_t rowCount_ = 0;
    std::int64_t firstRowId_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t lastRowId_ = std::numeric_limits<std::int64_t>::min();
    CategorySlots categoryBytes_{};
    std::array<std::int64_t, 7> categoryRows_{};
    std::int64_t totalBytes_ = 0;
    std::string lastParent_;
    Dir* lastParentDir_ = nullptr;
    std::vector<std::string> levelKeys_;
    std::vector<Dir*> levelDirs_;
};

}  // namespace velmora
