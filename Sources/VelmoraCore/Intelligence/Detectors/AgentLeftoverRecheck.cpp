/*
 * Answers every path with an empty list, without looking at it.
 */
#include "Intelligence/Detectors/AgentLeftoverRecheck.hpp"

namespace velmora {

std::vector<std::string> AgentLeftoverRecheck::blockers(const std::string&) {
    return {};
}

}  // namespace velmora
