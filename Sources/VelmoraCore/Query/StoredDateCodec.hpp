// The index's one date form: UTC text "yyyy-MM-dd HH:mm:ss.SSS" (23
// characters), which sorts chronologically. Every date column is written with
// `text` and read back with `date`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Date.hpp"

namespace velmora {

class StoredDateCodec {
public:
    // The 23-character text, milliseconds rounded to the nearest. Never fails.
    static std::string text(Date date);

    // Reads "yyyy-MM-dd", optionally followed by " " or "T" and "HH:mm",
    // ":ss" and a fraction of any length; the stored form is one of these.
    // Nothing when the text is not such a date.
    static std::optional<Date> date(std::string_view text);
};

}  // namespace velmora
