// The scan workflow as the views see it: a scan runs (with the latest change
// of phase), finished (with its result), failed (with the user's message), or
// nothing ran since launch.
#pragma once

#include <string>
#include <variant>

#include "Workflow/ScanWorkflowProgress.hpp"

namespace velmora {

class WorkflowState {
public:
    struct Running {
        ScanWorkflowProgress progress;
        bool operator==(const Running&) const = default;
    };
    struct Finished {
        ScanWorkflowResult result;
        bool operator==(const Finished&) const = default;
    };
    struct Failed {
        std::string message;
        bool operator==(const Failed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    using Value = std::variant<Running, Finished, Failed, Idle>;

    WorkflowState() : value_(Idle{}) {}
    static WorkflowState running(ScanWorkflowProgress progress) { return WorkflowState(Running{std::move(progress)}); }
    static WorkflowState finished(ScanWorkflowResult result) { return WorkflowState(Finished{std::move(result)}); }
    static WorkflowState failed(std::string message) { return WorkflowState(Failed{std::move(message)}); }
    static WorkflowState idle() { return WorkflowState(Idle{}); }

    bool isRunning() const { return std::holds_alternative<Running>(value_); }
    bool isIdle() const { return std::holds_alternative<Idle>(value_); }
    const Value& value() const { return value_; }
    // The report of a running workflow; null otherwise.
    const ScanWorkflowProgress* runningProgress() const {
        const auto* running = std::get_if<Running>(&value_);
        return running ? &running->progress : nullptr;
    }

    bool operator==(const WorkflowState&) const = default;

private:
    explicit WorkflowState(Value value) : value_(std::move(value)) {}
    Value value_;
};

}  // namespace velmora
