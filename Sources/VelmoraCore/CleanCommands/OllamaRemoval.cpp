/*
 * Supplies the default way to ask the local server for its models, fetched anew at each call.
 */
#include "CleanCommands/OllamaRemoval.hpp"

#include "Platform/LoopbackHTTP.hpp"

namespace velmora {

OllamaRemoval OllamaRemoval::system() {
    return OllamaRemoval([] { return localServerModels(3.0); }, 60.0);
}

std::optional<std::vector<OllamaServerModel>> OllamaRemoval::localServerModels(double timeout, uint16_t port) {
    const auto reply = LoopbackHTTP::system().get(port, "/api/tags", timeout);
    // No answer gives nothing, while a 200 reply that does not decode gives an empty list; callers
    // can tell these apart.
    if (!reply || reply->status != 200) return std::nullopt;
    return OllamaServerModel::decodeList(reply->body);
}

}  // namespace velmora
