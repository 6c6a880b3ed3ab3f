// An item refused right before it ran because the never-reclaimed rules
// cover its path; reads as the rule's sentence. Running it again cannot help.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class NeverReclaimedError : public std::runtime_error {
public:
    explicit NeverReclaimedError(const std::string& sentence) : std::runtime_error(sentence) {}
};

}  // namespace velmora
