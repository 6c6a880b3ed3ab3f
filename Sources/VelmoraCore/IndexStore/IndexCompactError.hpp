// Why a compaction of the index did not start or did not finish, with the
// sentence the user sees.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace velmora {

// Carries one kind of compaction failure together with the figures or text that belong to it. The
// constructor is private, so new errors start at the static factories, where just lowSpace takes
// byte counts and failed takes a reason. The what() text points into the object's own
// description_, so the pointer is good only while that error lives and is not assigned to.
class IndexCompactError : public std::exception {
public:
    enum class Kind {
        lowSpace,
        failed,
        nothingToCompact,
        scanRunning,
        reclaimRunning,
        alreadyCompacting,
        busy
    };

    static IndexCompactError lowSpace(std::int64_t needed, std::int64_t available);
    static IndexCompactError failed(std::string reason);
    static IndexCompactError nothingToCompact();
    static IndexCompactError scanRunning();
    static IndexCompactError reclaimRunning();
    static IndexCompactError alreadyCompacting();
    static IndexCompactError busy();

    Kind kind() const { return kind_; }
    std::int64_t needed() const { return needed_; }
    std::int64_t available() const { return available_; }
    const std::string& reason() const { return reason_; }

    // The user-facing sentence, in the current language.
    std::string errorDescription() const;
    const char* what() const noexcept override { return description_.c_str(); }

    // Leaves description_ out, so two errors of the same kind and figures are equal whatever
    // sentence they hold.
    bool operator==(const IndexCompactError& other) const {
        return kind_ == other.kind_ && needed_ == other.needed_ && available_ == other.available_ &&
               reason_ == other.reason_;
    }

private:
    explicit IndexCompactError(Kind kind, std::int64_t needed = 0, std::int64_t available = 0,
                               std::string reason = {});

    Kind kind_;
    // Stays 0 unless passed in, so 0 is not a measurement.
    std::int64_t needed_;
    std::int64_t available_;
    std::string reason_;
    std::string description_;
};

}  // namespace velmora
