// Why a plan an agent proposed did not open: a snake_case code for the agent
// and one English sentence addressed to it (neither is localised).
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

class ReclaimHandOffRefusal {
public:
    enum class Kind {
        coolingDown,        // secondsLeft
        appRemovalRefused,  // text: the app removal's own refusal
        couldNotBuild,      // text: what went wrong
        appNotRunning,
        sheetOpen,
        cleanupRunning,
        nothingToReview,
        appRemovalAlone,
    };

    static ReclaimHandOffRefusal coolingDown(std::int64_t secondsLeft) {
        return {Kind::coolingDown, secondsLeft, {}};
    }
    static ReclaimHandOffRefusal appRemovalRefused(std::string text) {
        return {Kind::appRemovalRefused, 0, std::move(text)};
    }
    static ReclaimHandOffRefusal couldNotBuild(std::string text) {
        return {Kind::couldNotBuild, 0, std::move(text)};
    }
    static ReclaimHandOffRefusal appNotRunning() { return {Kind::appNotRunning, 0, {}}; }
    static ReclaimHandOffRefusal sheetOpen() { return {Kind::sheetOpen, 0, {}}; }
    static ReclaimHandOffRefusal cleanupRunning() { return {Kind::cleanupRunning, 0, {}}; }
    static ReclaimHandOffRefusal nothingToReview() { return {Kind::nothingToReview, 0, {}}; }
    static ReclaimHandOffRefusal appRemovalAlone() { return {Kind::appRemovalAlone, 0, {}}; }

    Kind kind() const { return kind_; }
    std::int64_t secondsLeft() const { return secondsLeft_; }
    const std::string& text() const { return text_; }

    std::string code() const;
    std::string message() const;

    bool operator==(const ReclaimHandOffRefusal&) const = default;

private:
    ReclaimHandOffRefusal(Kind kind, std::int64_t secondsLeft, std::string text)
        : kind_(kind), secondsLeft_(secondsLeft), text_(std::move(text)) {}

    Kind kind_;
    std::int64_t secondsLeft_;
    std::string text_;
};

}  // namespace velmora
