/*
 * Writes dates as calendar days in the ICU default zone captured at construction.
 */
#include "Messages/LocalDay.hpp"

#include <unicode/timezone.h>

#include "Query/PromptFormat.hpp"

namespace velmora {

LocalDay::LocalDay() : zone_(icu::TimeZone::createDefault()) {}

// Defined here because unique_ptr needs the complete icu::TimeZone to delete it, and the header
// only declares it.
LocalDay::~LocalDay() = default;

std::string LocalDay::operator()(Date date) const {
    return PromptFormat::day(date, *zone_);
}

}  // namespace velmora
