/*
 * Takes a date's age against the context's clock in fractional seconds, not whole days.
 */
#include "Unused/UnusedContext.hpp"

#include <chrono>

namespace velmora {

bool UnusedContext::isOlder(UnusedDate date, std::int64_t days) const {
    const std::chrono::duration<double> age = now() - date;
    return age.count() > UnusedThresholds::seconds(days);
}

}  // namespace velmora
