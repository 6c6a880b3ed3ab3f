/*
 * Turns an interval's ends into stored texts once, then places each date by byte order, which
 * works only while the stored form sorts in time order.
 */
#include "DateRange/DateBounds.hpp"

#include "Model/StoredDateCodec.hpp"

namespace velmora {

DateBounds::DateBounds(const DateInterval& interval, FileDateField field)
    : lowerText(StoredDateCodec::text(interval.start)), upperText(StoredDateCodec::text(interval.end)) {
    if (field == FileDateField::modified) pastText = StoredDateCodec::distantPastText();
}

DateBounds::Side DateBounds::side(std::optional<std::string_view> date) const {
    // string_view compares bytes as unsigned characters, a prefix first.
    if (!date || (pastText && *date <= std::string_view(*pastText))) return Side::undated;
    // The end is excluded: a date equal to upperText is outside, one equal to lowerText is in
    // range.
    if (*date < std::string_view(lowerText) || *date >= std::string_view(upperText)) return Side::outside;
    return Side::inRange;
}

}  // namespace velmora
