// The named steps of replacing a duplicate copy by a clone of the kept file,
// for messages and for the failure hooks of tests.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class DuplicateCloneStep { clone, verify, metadata, swap, trash };

inline constexpr std::array<DuplicateCloneStep, 5> allDuplicateCloneSteps{
    DuplicateCloneStep::clone, DuplicateCloneStep::verify, DuplicateCloneStep::metadata, DuplicateCloneStep::swap,
    DuplicateCloneStep::trash};

// The stored name: "clone", "verify", "metadata", "swap", "trash".
std::string_view rawValue(DuplicateCloneStep step);
// The step a stored name names; none for any other text.
std::optional<DuplicateCloneStep> duplicateCloneStep(std::string_view raw);
// What the step does, as messages say it ("Making the clone" …).
std::string_view stepText(DuplicateCloneStep step);

}  // namespace velmora
