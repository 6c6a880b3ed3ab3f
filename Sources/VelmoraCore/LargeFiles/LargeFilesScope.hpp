// Where a large-file list looks: one folder of the scan, or everywhere.
#pragma once

#include <optional>
#include <string>

namespace velmora {

class LargeFilesScope {
public:
    static LargeFilesScope everywhere() { return LargeFilesScope(std::nullopt); }
    static LargeFilesScope folder(std::string path) { return LargeFilesScope(std::move(path)); }

    const std::optional<std::string>& folderPath() const { return folder_; }
    bool isEverywhere() const { return !folder_; }

    bool operator==(const LargeFilesScope&) const = default;

private:
    explicit LargeFilesScope(std::optional<std::string> folder) : folder_(std::move(folder)) {}
    std::optional<std::string> folder_;
};

}  // namespace velmora
