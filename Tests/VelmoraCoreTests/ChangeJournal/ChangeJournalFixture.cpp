#include "ChangeJournalFixture.hpp"

#include <climits>
#include <cstdlib>

namespace velmora::test {

namespace fs = std::filesystem;

bool Replay::has(const std::string& path, std::uint32_t flags) const {
    for (const auto& e : events) {
        if (e.path == path && (e.flags.rawValue & flags) == flags) return true;
    }
    return false;
}

bool Replay::mentions(const std::string& path) const {
    for (const auto& e : events) {
        if (e.path.find(path) != std::string::npos) return true;
    }
    for (const auto& p : report.mustScanPaths) {
        if (p.find(path) != std::string::npos) return true;
    }
    return false;
}

void ChangeJournalTest::SetUp() {
    home_ = std::make_unique<TempHome>();
    outside_ = std::make_unique<TempDir>();
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath(home_->path().c_str(), resolved), nullptr);
    tree_ = fs::path(resolved) / "tree";
    fs::create_directories(tree_ / "a");
    fs::create_directories(tree_ / "b");
    writeFile(tree_ / "a" / "one.txt", "1");
    options_.folder = folder();
    options_.checkInterval = std::chrono::milliseconds(20);
    history_ = std::make_shared<JournalFileEventHistory>(folder(), std::chrono::milliseconds(10));
}

void ChangeJournalTest::TearDown() {
    releaseReader();  // a test that stopped half way must not leave the reader waiting
    stopJournal();
}

void ChangeJournalTest::startJournal(std::vector<std::string> roots) {
    options_.roots = roots.empty() ? std::vector<std::string>{tree()} : roots;
    journal_ = std::make_unique<ChangeJournal>(options_);
    journal_->start();
    ASSERT_TRUE(eventually([&] { return journal_->isRecording(); }));
}

void ChangeJournalTest::stopJournal() {
    if (journal_) journal_->stop();
    journal_.reset();
}

Replay ChangeJournalTest::replay(std::uint64_t since, std::vector<std::string> roots) {
    Replay result;
    FSEventsJournal journal(history_);
    if (roots.empty()) roots = {tree()};
    result.report =
        journal.replay(roots, since, {2'000'000, 10}, [&](const FSEvent& e) { result.events.push_back(e); });
    return result;
}

bool ChangeJournalTest::waitForEvent(std::uint64_t since, const std::string& path, std::uint32_t flags) {
    return eventually([&] { return replay(since).has(path, flags); });
}

std::uint64_t ChangeJournalTest::currentEventId() {
    return history_->currentEventId();
}

std::vector<FileEventRecord> ChangeJournalTest::storedEvents() {
    return ChangeJournalStore::openForReading(ChangeJournalStore::fileIn(folder()))
        ->eventsAfter(0, 1'000'000);
}

void ChangeJournalTest::gateReader() {
    options_.beforeReading = [this] {
        if (!holding_) return;
        held_ = true;
        opened_.wait();
    };
}

void ChangeJournalTest::releaseReader() {
    holding_ = false;
    if (released_) return;
    released_ = true;
    gate_.set_value();
}

}  // namespace velmora::test
