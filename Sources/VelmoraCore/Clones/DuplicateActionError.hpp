// The failure of a duplicate action (clone replacement, Trash move of a copy,
// put-back). Only a refusal is final; the other cases may succeed on a retry.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "Clones/DuplicateCloneStep.hpp"

namespace velmora {

class DuplicateActionError : public std::exception {
public:
    enum class Kind { refused, changed, failed, rollbackIncomplete };

    static DuplicateActionError refused(std::string message) { return {Kind::refused, std::move(message)}; }
    static DuplicateActionError changed(std::string message) { return {Kind::changed, std::move(message)}; }
    // "<step text> failed, nothing changed: <detail>".
    static DuplicateActionError failed(DuplicateCloneStep step, std::string detail) {
        DuplicateActionError error{Kind::failed, std::move(detail)};
        error.step_ = step;
        error.description_ = std::string(stepText(step)) + " failed, nothing changed: " + error.payload_;
        return error;
    }
    static DuplicateActionError rollbackIncomplete(std::string message) {
        return {Kind::rollbackIncomplete, std::move(message)};
    }

    Kind kind() const { return kind_; }
    // The step that failed (failed only).
    std::optional<DuplicateCloneStep> step() const { return step_; }
    // The reason, what changed, the detail of a failed step, or where things are.
    const std::string& payload() const { return payload_; }
    bool isRetriable() const { return kind_ != Kind::refused; }
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const DuplicateActionError& other) const {
        return kind_ == other.kind_ && step_ == other.step_ && payload_ == other.payload_;
    }

private:
    DuplicateActionError(Kind kind, std::string payload)
        : kind_(kind), payload_(std::move(payload)), description_(payload_) {}

    Kind kind_;
    std::optional<DuplicateCloneStep> step_;
    std::string payload_;
    std::string description_;
};

}  // namespace velmora
