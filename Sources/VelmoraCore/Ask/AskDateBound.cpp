#include "Ask/AskDateBound.hpp"

#include <functional>

namespace velmora {

namespace {

std::size_t hashOf(const std::optional<Date>& date) {
    // An absent end hashes apart from every present one, the epoch included.
    return date ? std::hash<long long>{}(date->time_since_epoch().count()) : 0x9e3779b97f4a7c15ULL;
}

}  // namespace

std::size_t AskDateBound::hashValue() const {
    return hashOf(start) * 31 + hashOf(end);
}

}  // namespace velmora
