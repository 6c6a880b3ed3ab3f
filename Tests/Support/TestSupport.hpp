// Shared helpers for the test suites: a private temporary folder per test,
// a scoped environment variable, and running a program with captured output.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
class SQLitePool;
}

namespace velmora::test {

// A fresh folder under the system's temporary folder, removed with everything
// inside it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Sets (or unsets, with nullopt) one environment variable for the lifetime of
// the object and restores the previous value afterwards.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

// A temporary folder that is also HOME while the object lives.
class TempHome {
public:
    TempHome();
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
    ScopedEnv env_;
};

struct ProgramResult {
    int exitCode = -1;  // -1 when the program did not exit normally or timed out
    std::string out;
    std::string err;
    bool timedOut = false;  // killed at the time-out
};

// Runs a program with the given arguments (no shell), standard input from
// /dev/null or from `input`, and returns its exit status and both outputs.
// `env` entries of the form NAME=VALUE are added to the current environment.
// Both outputs are read while the input is written, so neither side blocks;
// a program still running at the time-out is killed.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {},
                         const std::optional<std::string>& input = std::nullopt,
                         std::chrono::milliseconds timeout = std::chrono::minutes(5));

// Writes a whole file, creating parent folders.
void writeFile(const std::filesystem::path& path, const std::string& contents);

// Reads a whole file.
std::string readFile(const std::filesystem::path& path);

// The bytes a file takes on disk (st_blocks × 512), a regular file's once its
// data is on the disk.
std::int64_t allocated(const std::filesystem::path& path);

// Puts everything written so far on the disk. While writeback places a fresh
// file's data its blocks may count as none for a moment, so a test that
// compares the blocks its code reads with another reading places them first.
void placeWrittenData();

// The bytes the files below a folder take on disk now (folders themselves
// count nothing, as the index records them).
std::int64_t fileBytesBelow(const std::filesystem::path& root);

// Sets a path's access and modification times (seconds since 1970) without
// following a link; a failure fails the test.
void setModified(const std::filesystem::path& path, long long seconds);

// Whether the file system reports the path's birth time (the date added).
bool hasBirthTime(const std::filesystem::path& path);

// The first column of the first row a query gives, as a number (a count).
std::int64_t countOf(SQLitePool& pool, const std::string& sql);

// The lines of a text, without their line ends.
std::vector<std::string> lines(const std::string& text);

// The path with every link resolved (temporary folders may sit behind one);
// the path as given when it cannot be resolved.
std::string realPath(const std::filesystem::path& path);

// Polls `done` every few milliseconds until it holds (true) or the deadline
// passes (false), for what the kernel or another thread delivers in its own time.
bool eventually(const std::function<bool()>& done,
                std::chrono::milliseconds deadline = std::chrono::seconds(20));

// Whether the process whose id a test's script wrote into `pidFile` still
// runs (a process that ended and was reaped is gone). Throws when the file
// holds no process id.
bool processRuns(const std::filesystem::path& pidFile);

// True when the tests run as root (CI does): permission tests then drop to an
// unprivileged user through setpriv, or skip when that is not possible.
bool runningAsRoot();

// Runs `check` in a forked child that cannot get around file permissions:
// run by root (as CI runs), the child first drops CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH from its effective and permitted sets; otherwise it runs
// as it is. The child's answer; nothing when it could not drop them or ended
// another way. Assertions inside `check` are not reported: return the verdict.
std::optional<bool> withoutFileAccessOverride(const std::function<bool()>& check);

}  // namespace velmora::test
