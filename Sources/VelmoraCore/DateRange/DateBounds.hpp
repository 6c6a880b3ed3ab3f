// An interval as the stored date texts its ends are written as, so that a
// file row's date column is placed by comparing bytes, never by parsing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DateRange/DateInterval.hpp"
#include "DateRange/FileDateField.hpp"

namespace velmora {

struct DateBounds {
    enum class Side { inRange, outside, undated };

    std::string lowerText;                // the start's stored text
    std::string upperText;                // the end's stored text
    std::optional<std::string> pastText;  // the distant-past text, for modification dates only

    DateBounds(const DateInterval& interval, FileDateField field);

    // Undated for NULL (or, with `pastText`, a text not after it); outside
    // before the start or from the end on; in range otherwise.
    Side side(std::optional<std::string_view> date) const;
};

}  // namespace velmora
