// Small readers the model-store detectors share: a link-safe recursive walk,
// bounded JSON file reads and the text tests that guard names put after "--".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace velmora::ModelStoreFiles {

struct WalkEntry {
    std::string path;
    int depth = 0;  // 1 for an entry directly in the root
    bool isRegularFile = false;
    bool isSymlink = false;
    bool isDirectory = false;
};

// Every entry below `root`, hidden ones included, in sorted order per folder;
// symbolic links are reported, never followed. False when the root can't be
// opened as a folder.
bool walk(const std::string& root, const std::function<void(const WalkEntry&)>& visit);

// The most that is read of a JSON file of a model store (a manifest).
inline constexpr int64_t jsonLimit = 16'000'000;

// The parsed JSON of a file, or nothing when it can't be read, is larger
// than `limit` bytes or is not JSON.
std::optional<nlohmann::json> readJSON(const std::string& path, int64_t limit = jsonLimit);

// Whole contents of a small file; nothing when unreadable or over `limit`.
std::optional<std::string> readText(const std::string& path, int64_t limit = 1'000'000);

// Whether the text holds a control character (general category Cc), and a
// format character (Cf) too when `formatToo`. Text that is not UTF-8 counts
// as holding one.
bool hasControlCharacter(std::string_view text, bool formatToo);

// Whether every character is a Unicode letter or number (false for "" and
// for text that is not UTF-8).
bool lettersAndDigitsOnly(std::string_view text);

// The last path component ("x" of "/a/x", "/a/x/").
std::string lastComponent(std::string_view path);
std::string parentFolder(std::string_view path);
std::string joined(const std::string& folder, std::string_view name);

}  // namespace velmora::ModelStoreFiles
