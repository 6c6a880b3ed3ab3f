// The change journal: a long-lived component that records every change below
// the watched folders (the home folder and the roots of earlier scans) into
// its own file under ~/.velmora/run, so that later scans can learn what
// changed since an earlier one (Platform/FileEventHistory reads it). The
// desktop application and the MCP server host it; one process per user
// records at a time (the others wait for the lock and take over when the
// holder ends).
//
// Spans the journal cannot vouch for are recorded as lost-events changes:
// every start (nothing was watched before it), a kernel queue overflow, a
// folder that could not be watched, a root added or come back, and a failed
// write (the journal then stops recording until it can start afresh). The
// journal never watches its own folder.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora {

class ChangeJournalStore;
class InotifyWatchTree;

struct ChangeJournalOptions {
    // The journal's private folder: its file and its lock.
    std::filesystem::path folder;
    // The folders to watch (canonical paths; missing ones are watched once
    // they appear).
    std::vector<std::string> roots;
    // Events kept; older ones are trimmed away.
    std::uint64_t maxStoredEvents = 5'000'000;
    // How often the lock, missing roots and the file itself are looked at.
    std::chrono::milliseconds checkInterval{1000};
    // Runs on the journal's thread before each read of the kernel queue
    // (tests hold the reader with it).
    std::function<void()> beforeReading;

    // ~/.velmora/run with the home folder and `scanRoots` as roots.
    static ChangeJournalOptions standard(const std::vector<std::string>& scanRoots);
};

class ChangeJournal {
public:
    explicit ChangeJournal(ChangeJournalOptions options);
    ~ChangeJournal();
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;

    // Starts the journal's thread; it records as soon as it holds the lock.
    void start();
    // Stops recording and joins the thread.
    void stop();
    // Adds folders to watch (for example the roots of a new scan).
    void addRoots(const std::vector<std::string>& roots);

    // Whether this journal holds the lock and its watches are in place.
    bool isRecording() const { return recording_.load(); }
    // Events this journal has written since it started.
    std::uint64_t eventsWritten() const { return written_.load(); }

    // The standard folder, ~/.velmora/run.
    static std::filesystem::path defaultFolder();
    static std::filesystem::path lockFileIn(const std::filesystem::path& folder);

private:
    class Session;
    void run(std::stop_token stop);
    void wake();

    ChangeJournalOptions options_;
    int wakeFd_ = -1;
    std::mutex mutex_;
    std::vector<std::string> addedRoots_;
    std::atomic<bool> recording_{false};
    std::atomic<std::uint64_t> written_{0};
    std::jthread thread_;
};

}  // namespace velmora
