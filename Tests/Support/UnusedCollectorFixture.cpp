/*
 * Turns JSON into property lists and implements the fake file system, index and process runner
 * that collector tests run against. JSON has no date or raw-byte type, so plistDate and plistData
 * wrap those in one-key marker objects, which the Python script unwraps when plistBytes runs it.
 * The fakes are set up through public members read without a lock, so a test fills them before the
 * collector starts. Only the records of reads and calls are guarded by a mutex.
 */
#include "UnusedCollectorFixture.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include "Model/StoredDateCodec.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// Reads the JSON on standard input and writes it as a property list.
constexpr const char* plistWriter = R"(
import datetime, json, plistlib, sys
def convert(value):
    if isinstance(value, dict):
        if set(value) == {"$date"}:
            return datetime.datetime.strptime(value["$date"], "%Y-%m-%dT%H:%M:%SZ")
        if set(value) == {"$data"}:
            return value["$data"].encode("latin-1")
        return {k: convert(v) for k, v in value.items()}
    if isinstance(value, list):
        return [convert(v) for v in value]
    return value
fmt = plistlib.FMT_BINARY if sys.argv[1] == "binary" else plistlib.FMT_XML
sys.stdout.buffer.write(plistlib.dumps(convert(json.load(sys.stdin)), fmt=fmt, sort_keys=False))
)";

[[noreturn]] void fail(const std::string& path, int error) {
    throw std::filesystem::filesystem_error("fixture", path, std::error_code(error, std::generic_category()));
}

}  // namespace

std::string plistBytes(const nlohmann::json& value, PlistFormat format) {
    // Raw data travels as Latin-1 text so that any byte survives JSON.
    const auto result =
        runProgram("/usr/bin/python3", {"-c", plistWriter, format == PlistFormat::binary ? "binary" : "xml"},
                   {}, value.dump(-1, ' ', true));
    if (result.exitCode != 0) throw std::runtime_error("plistlib failed: " + result.err);
    return result.out;
}

void writePlist(const std::filesystem::path& path, const nlohmann::json& value, PlistFormat format) {
    writeFile(path, plistBytes(value, format));
}

// The text is not checked here: the script parses it, so a fraction of a second or a missing Z
// surfaces later as a runtime_error from plistBytes.
nlohmann::json plistDate(const std::string& iso) {
    return nlohmann::json{{"$date", iso}};
}

// nlohmann's dump throws on invalid UTF-8, so each byte is stored as the UTF-8 form of the code
// point with the same number. From 0x80 on that takes two bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then
// 0x80 | 0x29 = 0xA9.
nlohmann::json plistData(const std::string& bytes) {
    std::string latin1;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            latin1 += static_cast<char>(byte);
        } else {
            latin1 += static_cast<char>(0xC0 | (byte >> 6));
            latin1 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return nlohmann::json{{"$data", latin1}};
}

// Noon keeps the same calendar day in zones less than 12 hours from UTC.
UnusedDate utcNoon(int year, int month, int day) {
    return UnusedDate(
        std::chrono::seconds(StoredDateCodec::daysFromCivil(year, month, day) * 86'400 + 12 * 3600));
}

std::string isoUTC(UnusedDate date) {
    const std::time_t time =
        std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void setModified(const std::filesystem::path& path, UnusedDate when) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    // Access time comes first, then modification time. AT_SYMLINK_NOFOLLOW below changes a link's
    // own times, not its target's.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) fail(path.string(), errno);
}

bool FixtureFileSystem::inside(const std::string& path) const {
    const std::string root = root_.string();
    // The added slash keeps siblings out: with root /t/a, /t/a/x is inside but /t/ab is not. The
    // comparison is of text alone, so the root needs no trailing slash.
    return path == root || path.starts_with(root + "/");
}

// Refusal matches the exact path: refusing a folder blocks listing it, not reading a file below
// it. A refused path outside the root still reports ENOENT, since that test comes first.
void FixtureFileSystem::check(const std::string& path) const {
    if (!inside(path)) fail(path, ENOENT);
    if (refused.contains(path)) fail(path, EACCES);
}

std::vector<FixtureFileSystem::Read> FixtureFileSystem::reads() const {
    std::lock_guard guard(lock_);
    return reads_;
}

bool FixtureFileSystem::fileExists(const std::string& path) const {
    return inside(path) && SystemFileSystem::fileExists(path);
}

bool FixtureFileSystem::isDirectory(const std::string& path) const {
    return inside(path) && SystemFileSystem::isDirectory(path);
}

std::optional<UnusedDate> FixtureFileSystem::modificationDate(const std::string& path) const {
    if (!inside(path)) return std::nullopt;
    return SystemFileSystem::modificationDate(path);
}

std::vector<std::string> FixtureFileSystem::contentsOfDirectory(const std::string& path) const {
    check(path);
    return SystemFileSystem::contentsOfDirectory(path);
}

std::string FixtureFileSystem::readData(const std::string& path, std::size_t limit) const {
    {
        // Recorded before the check, so refused and outside attempts show in reads() too. The lock
        // is released before the disk is touched.
        std::lock_guard guard(lock_);
        reads_.push_back(Read{path, limit});
    }
    check(path);
    return SystemFileSystem::readData(path, limit);
}

std::optional<UnusedDate> FixtureFileSystem::newestModification(const std::string& folder) const {
    if (!inside(folder)) return std::nullopt;
    return SystemFileSystem::newestModification(folder);
}

std::optional<int64_t> FixtureFileSystem::allocatedSize(const std::string& path) const {
    if (!inside(path)) return std::nullopt;
    return SystemFileSystem::allocatedSize(path);
}

std::vector<UnusedIndexEntry> TableIndex::unusedChildren(const std::string&, const std::string& of) const {
    if (failing) throw std::runtime_error("index read failed");
    const auto found = children.find(of);
    return found == children.end() ? std::vector<UnusedIndexEntry>{} : found->second;
}

// No table backs this query, so the answer is empty whatever the arguments or `failing` say.
std::vector<UnusedIndexEntry> TableIndex::unusedFolders(const std::string&, const std::set<std::string>&,
                                                        const std::string&, std::int64_t,
                                                        std::int64_t) const {
    return {};
}

std::vector<UnusedIndexEntry> TableIndex::unusedLargestFiles(const std::string&, const std::vector<Category>&,
                                                             std::int64_t, std::int64_t) const {
    return {};
}

std::optional<UnusedIndexEntry> TableIndex::unusedEntry(const std::string&, const std::string& path) const {
    if (failing) throw std::runtime_error("index read failed");
    const auto found = entries.find(path);
    if (found == entries.end()) return std::nullopt;
    return found->second;
}

std::optional<UnusedDate> TableIndex::unusedNewestFileModification(const std::string&, const std::string&,
                                                                   const std::set<std::string>&) const {
    return std::nullopt;
}

AppLaunchLog TableIndex::appLaunchLog() const {
    if (failing) throw std::runtime_error("index read failed");
    return launches;
}

std::vector<std::vector<std::string>> ScriptedRunner::calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

// Argument lists must match whole and in order: an answer for {"list"} does not serve {"list",
// "--all"}. The time-out and stop token have no effect.
std::optional<ProcessOutput> ScriptedRunner::run(const std::string& executable,
                                                 const std::vector<std::string>& args, double,
                                                 std::stop_token) const {
    {
        std::lock_guard guard(lock_);
        // Calls to other executables are recorded as well, by their arguments alone.
        calls_.push_back(args);
    }
    if (executable != executable_) return std::nullopt;
    const auto found = answers.find(args);
    return found == answers.end() ? std::nullopt : found->second;
}

}  // namespace velmora::test
