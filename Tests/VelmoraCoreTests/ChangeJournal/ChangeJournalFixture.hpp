// A running change journal over a temporary home folder, and polling helpers
// that wait (with a deadline) for what the journal records.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "ChangeJournal/ChangeJournal.hpp"
#include "ChangeJournal/ChangeJournalStore.hpp"
#include "ChangeJournal/FSEvent.hpp"
#include "ChangeJournal/FSEventsJournal.hpp"
#include "ChangeJournal/JournalFileEventHistory.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

struct Replay {
    JournalReplayReport report;
    std::vector<FSEvent> events;

    bool has(const std::string& path, std::uint32_t flags) const;
    bool mentions(const std::string& path) const;
};

class ChangeJournalTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a journal over `roots` (the fixture tree when empty).
    void startJournal(std::vector<std::string> roots = {});
    void stopJournal();

    // Replays from `since` over `roots` (the fixture tree when empty).
    Replay replay(std::uint64_t since, std::vector<std::string> roots = {});
    // Replays until an event with the flags at the path appears.
    bool waitForEvent(std::uint64_t since, const std::string& path, std::uint32_t flags);
    std::uint64_t currentEventId();
    std::vector<FileEventRecord> storedEvents();

    // Lets the test stop the journal's reader before a read: once
    // holdReader() is called the reader waits at its next read until
    // releaseReader(), so what happens meanwhile queues up in the kernel.
    // Call before startJournal().
    void gateReader();
    void holdReader() { holding_ = true; }
    bool readerHeld() const { return held_; }
    void releaseReader();

    std::string tree() const { return tree_.string(); }
    std::string at(const std::string& relative) const { return (tree_ / relative).string(); }
    std::filesystem::path folder() const { return home_->path() / ".velmora" / "run"; }

    std::unique_ptr<TempHome> home_;
    std::unique_ptr<TempDir> outside_;
    std::filesystem::path tree_;
    ChangeJournalOptions options_;
    std::unique_ptr<ChangeJournal> journal_;
    std::shared_ptr<JournalFileEventHistory> history_;

private:
    std::promise<void> gate_;
    std::shared_future<void> opened_ = gate_.get_future().share();
    std::atomic<bool> holding_{false}, held_{false};
    bool released_ = false;
};

}  // namespace velmora::test
