// Fixtures for the collectors that read other programs' files and tools:
// property lists written by Python's plistlib (a real writer of both
// formats), a file system confined to a fixture folder that can refuse paths
// and records what was read, an index answering from tables, and a process
// runner answering scripted listings.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/SystemFileSystem.hpp"
#include "Platform/UnusedProcessRunning.hpp"
#include "Unused/UnusedIndexReading.hpp"

namespace velmora::test {

enum class PlistFormat { binary, xml };

// A property list of the JSON value: objects become dictionaries, arrays
// arrays, and the one-key objects {"$date": "2024-04-27T12:00:00Z"} and
// {"$data": "<text>"} a date and raw data (the text's bytes).
std::string plistBytes(const nlohmann::json& value, PlistFormat format = PlistFormat::binary);
void writePlist(const std::filesystem::path& path, const nlohmann::json& value,
                PlistFormat format = PlistFormat::binary);
nlohmann::json plistDate(const std::string& iso);
nlohmann::json plistData(const std::string& bytes);

// The moment of a UTC calendar day at noon.
UnusedDate utcNoon(int year, int month, int day);
// "2024-04-27T12:00:00Z": the moment in UTC, whole seconds.
std::string isoUTC(UnusedDate date);
// Sets a file's modification (and access) time.
void setModified(const std::filesystem::path& path, UnusedDate when);

// The live file system of the collectors, answering only below `root`:
// anything outside is missing, so a test never reads the real system's
// folders. Paths in `refused` fail with EACCES; every limited read is
// recorded with its limit.
class FixtureFileSystem : public SystemFileSystem {
public:
    explicit FixtureFileSystem(std::filesystem::path root) : root_(std::move(root)) {}

    std::set<std::string> refused;

    struct Read {
        std::string path;
        std::size_t limit = 0;
        bool operator==(const Read&) const = default;
    };
    std::vector<Read> reads() const;

    bool fileExists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    std::optional<UnusedDate> modificationDate(const std::string& path) const override;
    std::vector<std::string> contentsOfDirectory(const std::string& path) const override;
    std::string readData(const std::string& path, std::size_t limit) const override;
    std::optional<UnusedDate> newestModification(const std::string& folder) const override;
    std::optional<int64_t> allocatedSize(const std::string& path) const override;

private:
    bool inside(const std::string& path) const;
    void check(const std::string& path) const;  // throws ENOENT or EACCES

    std::filesystem::path root_;
    mutable std::mutex lock_;
    mutable std::vector<Read> reads_;
};

// Index reads from tables: children by folder, entries by path, the launch
// log; `failing` makes every read throw.
class TableIndex : public UnusedIndexReading {
public:
    using UnusedIndexReading::unusedFolders;

    std::map<std::string, std::vector<UnusedIndexEntry>> children;
    std::map<std::string, UnusedIndexEntry> entries;
    AppLaunchLog launches;
    bool failing = false;

    std::vector<UnusedIndexEntry> unusedChildren(const std::string&, const std::string& of) const override;
    std::vector<UnusedIndexEntry> unusedFolders(const std::string&, const std::set<std::string>&,
                                                const std::string&, std::int64_t,
                                                std::int64_t) const override;
    std::vector<UnusedIndexEntry> unusedLargestFiles(const std::string&, const std::vector<Category>&,
                                                     std::int64_t, std::int64_t) const override;
    std::optional<UnusedIndexEntry> unusedEntry(const std::string&, const std::string& path) const override;
    std::optional<UnusedDate> unusedNewestFileModification(const std::string&, const std::string&,
                                                           const std::set<std::string>&) const override;
    AppLaunchLog appLaunchLog() const override;
};

// Answers one executable's argument lists from a table (no output for an
// unknown list, as for a program that cannot start) and nothing at all for
// any other executable; records every call.
class ScriptedRunner : public UnusedProcessRunning {
public:
    explicit ScriptedRunner(std::string executable) : executable_(std::move(executable)) {}

    std::map<std::vector<std::string>, std::optional<ProcessOutput>> answers;
    std::vector<std::vector<std::string>> calls() const;

    using UnusedProcessRunning::run;
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout, std::stop_token stop) const override;

private:
    std::string executable_;
    mutable std::mutex lock_;
    mutable std::vector<std::vector<std::string>> calls_;
};

}  // namespace velmora::test
