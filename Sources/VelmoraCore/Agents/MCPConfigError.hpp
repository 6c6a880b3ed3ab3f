// Why an AI client's configuration file was not edited: one sentence naming
// the file as it is shown to the user, pointing to manual setup or a review.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class MCPConfigError : public std::runtime_error {
public:
    enum class Kind { unreadableJSON, unexpectedShape, unsupportedTOML, changedSinceReview };

    MCPConfigError(Kind kind, std::string path);

    Kind kind() const noexcept { return kind_; }
    const std::string& path() const noexcept { return path_; }

private:
    Kind kind_;
    std::string path_;
};

}  // namespace velmora
