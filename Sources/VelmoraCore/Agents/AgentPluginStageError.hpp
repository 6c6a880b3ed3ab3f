// Why the coding-agent plugin could not be staged: the shipped plugin folder
// is missing or incomplete. One sentence for the user.
#pragma once

#include <stdexcept>

namespace velmora {

class AgentPluginStageError : public std::runtime_error {
public:
    enum class Kind { sourceMissing };

    explicit AgentPluginStageError(Kind kind = Kind::sourceMissing);

    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

}  // namespace velmora
