// The local Ollama server as the removal of a model needs it: its model list,
// asked right before `ollama rm` runs, and the time limit of that run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "CleanCommands/OllamaServerModel.hpp"

namespace velmora {

struct OllamaRemoval {
    // The running server's models; nothing when no server answered. Callable
    // from any thread.
    using ListModels = std::function<std::optional<std::vector<OllamaServerModel>>()>;

    static constexpr uint16_t defaultPort = 11434;

    ListModels listModels;
    double timeout = 60;  // seconds for `ollama rm`

    OllamaRemoval(ListModels listModels, double timeout) : listModels(std::move(listModels)), timeout(timeout) {}

    // The server on the loopback address asked within 3 seconds; 60 seconds for `ollama rm`.
    static OllamaRemoval system();

    // GET /api/tags of the server at 127.0.0.1:port, never through a proxy.
    // Nothing unless it answers with status 200 and a body within the limit;
    // blocks for at most the limit plus 1 second.
    static std::optional<std::vector<OllamaServerModel>> localServerModels(double timeout,
                                                                            uint16_t port = defaultPort);
};

}  // namespace velmora
