// Whether the content of a well-known place comes back by itself after removal.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

enum class Regenerable { yes, partial, no };

inline constexpr std::array<Regenerable, 3> allRegenerableCases{Regenerable::yes, Regenerable::partial,
                                                                Regenerable::no};

// "yes", "partial", "no": the text form, also the serialised form.
std::string_view toText(Regenerable value);
// The case whose text form is `text`; no value for any other text.
std::optional<Regenerable> regenerableFromText(std::string_view text);

}  // namespace velmora
