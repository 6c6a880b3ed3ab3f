// A project check the test drives: each check the model starts waits on its
// worker for the test's commands and, on that worker, sends the update lists
// it is given and returns the report it is given. Every run still waiting is
// let go (with an empty report) by releaseAll(), and so is every later one,
// before the pool is drained; a run left waiting longer than a gate's
// patience lets itself go.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <QTest>

#include "Features/Projects/ProjectsModel.hpp"
#include "TestGate.hpp"

namespace velmora::test {

class ScriptedProjectCheck {
public:
    struct Run {
        std::string scanId;
        std::string home;
        bool cancelled = false;  // what isCancelled answered last
        std::deque<std::variant<ProjectsModel::Records, ProjectScanner::Report>> commands;
        bool done = false;
        ProjectsModel::Update onUpdate;
    };

    ProjectsModel::Check check() {
        return [this](const std::shared_ptr<IndexStore>&, const std::string& scanId, const std::string& home,
                      const std::function<bool()>& isCancelled, const ProjectsModel::Update& onUpdate) {
            auto run = std::make_shared<Run>();
            run->scanId = scanId;
            run->home = home;
            run->onUpdate = onUpdate;
            std::unique_lock lock(mutex_);
            runs_.push_back(run);
            changed_.notify_all();
            while (true) {
                // A run no command reaches gives up as a released one does,
                // so that a fault fails the test instead of hanging it.
                const bool given = changed_.wait_for(lock, TestGate::patience,
                                                     [&] { return !run->commands.empty() || released_; });
                if (!given || run->commands.empty()) {
                    run->done = true;
                    return ProjectScanner::Report{};
                }
                auto command = std::move(run->commands.front());
                run->commands.pop_front();
                if (auto* report = std::get_if<ProjectScanner::Report>(&command)) {
                    run->done = true;
                    run->cancelled = isCancelled();
                    return *report;
                }
                lock.unlock();
                onUpdate(std::get<ProjectsModel::Records>(command));
                const bool cancelled = isCancelled();
                lock.lock();
                run->cancelled = cancelled;
                changed_.notify_all();
            }
        };
    }

    // Waits until the model started run `index` (from 0).
    bool reached(std::size_t index) {
        return QTest::qWaitFor([&] { return runCount() > index; }, 10000);
    }
    std::size_t runCount() {
        std::lock_guard lock(mutex_);
        return runs_.size();
    }
    Run run(std::size_t index) {
        std::lock_guard lock(mutex_);
        return *runs_.at(index);
    }
    // Run `index` sends the list from its worker.
    void update(std::size_t index, ProjectsModel::Records records) { push(index, std::move(records)); }
    // Run `index` returns the report.
    void finish(std::size_t index, ProjectScanner::Report report) { push(index, std::move(report)); }
    // Waits until run `index` has taken every command given to it.
    bool drained(std::size_t index) {
        return QTest::qWaitFor(
            [&] {
                std::lock_guard lock(mutex_);
                return runs_.at(index)->commands.empty();
            },
            10000);
    }
    // Sends a list through run `index`'s update callback from a thread of
    // its own, as a scanner worker that reports late does.
    void sendLate(std::size_t index, ProjectsModel::Records records) {
        const auto onUpdate = run(index).onUpdate;
        std::thread([&] { onUpdate(records); }).join();
    }
    // Also every run that starts from now on.
    void releaseAll() {
        std::lock_guard lock(mutex_);
        released_ = true;
        for (auto& run : runs_)
            if (!run->done) run->commands.push_back(ProjectScanner::Report{});
        changed_.notify_all();
    }

private:
    void push(std::size_t index, std::variant<ProjectsModel::Records, ProjectScanner::Report> command) {
        std::lock_guard lock(mutex_);
        runs_.at(index)->commands.push_back(std::move(command));
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::shared_ptr<Run>> runs_;
    bool released_ = false;
};

}  // namespace velmora::test
