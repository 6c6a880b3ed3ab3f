// How far a duplicate search has come: its stage, and what the stage counts
// done of its total, with the overall fraction and the stage's label.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velmora {

struct DuplicateSearchProgress {
    enum class Stage { sizes = 0, checking = 1, comparingEdges = 2, hashing = 3 };
    static constexpr std::array<Stage, 4> allStages{Stage::sizes, Stage::checking, Stage::comparingEdges,
                                                    Stage::hashing};

    Stage stage = Stage::sizes;
    std::int64_t done = 0;
    std::int64_t total = 0;

    // The stage's start plus its span times done/total (kept within 0 and 1);
    // the start alone when the total is 0 or less.
    double fraction() const;
    std::string_view label() const { return label(stage); }
    static std::string_view label(Stage stage);

    bool operator==(const DuplicateSearchProgress&) const = default;
};

}  // namespace velmora
