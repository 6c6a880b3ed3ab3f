// Why an on-device growth summary is missing. It carries no text: the caller
// words it.
#pragma once

#include <exception>

namespace velmora {

class GrowthSummaryError : public std::exception {
public:
    enum class Kind { notAcceptable, unavailable };

    explicit GrowthSummaryError(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override {
        return kind_ == Kind::unavailable ? "unavailable" : "notAcceptable";
    }
    bool operator==(const GrowthSummaryError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

}  // namespace velmora
