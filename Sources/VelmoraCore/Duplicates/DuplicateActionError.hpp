// The failure of a duplicate action (clone replacement, Trash move of a copy,
// put-back). Only a refusal is final; the other cases may succeed on a retry.
#pragma once

#include <exception>
#include <string>

namespace velmora {

class DuplicateActionError : public std::exception {
public:
    enum class Kind { refused, changed, failed, rollbackIncomplete };

    static DuplicateActionError refused(std::string message) { return {Kind::refused, std::move(message)}; }
    static DuplicateActionError changed(std::string message) { return {Kind::changed, std::move(message)}; }
    // "<step> failed, nothing changed: <message>".
    static DuplicateActionError failed(const std::string& step, const std::string& message) {
        return {Kind::failed, step + " failed, nothing changed: " + message};
    }
    static DuplicateActionError rollbackIncomplete(std::string message) {
        return {Kind::rollbackIncomplete, std::move(message)};
    }

    Kind kind() const { return kind_; }
    bool isRetriable() const { return kind_ != Kind::refused; }
    const std::string& errorDescription() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    DuplicateActionError(Kind kind, std::string description) : kind_(kind), description_(std::move(description)) {}

    Kind kind_;
    std::string description_;
};

}  // namespace velmora
