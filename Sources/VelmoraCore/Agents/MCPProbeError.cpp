/*
 * Builds the one-sentence texts for a failed connection test. Each factory pairs a kind with its
 * wording, and the private constructor leaves these factories as the way to make an error from a
 * kind and a text. Only the exit case reads outside output, reducing the server's error text to
 * its last meaningful line.
 */
#include "Agents/MCPProbeError.hpp"

#include "Agents/MCPProbeResult.hpp"

namespace velmora {

namespace {

// The last line of the text that holds more than white space, trimmed.
std::string lastNonEmptyLine(const std::string& text) {
    // The line feed is left out because it separates the lines; the carriage return is in, so a
    // line ending in "\r\n" is trimmed cleanly.
    const char* space = " \t\r\v\f";
    size_t end = text.size();
    while (end > 0) {
        // Searches backwards, so long output costs only its tail. For "boom\n\n" two empty lines
        // are passed before "boom" is returned.
        const size_t feed = text.rfind('\n', end - 1);
        const size_t start = feed == std::string::npos ? 0 : feed + 1;
        const std::string line = text.substr(start, end - start);
        const auto first = line.find_first_not_of(space);
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(space) - first + 1);
        if (feed == std::string::npos) break;
        end = feed;
    }
    return {};
}

}  // namespace

MCPProbeError MCPProbeError::notExecutable(const std::string& path) {
    return {Kind::notExecutable, "No server at " + path};
}

MCPProbeError MCPProbeError::launchFailed(const std::string& message) {
    return {Kind::launchFailed, "Could not start the server: " + message};
}

MCPProbeError MCPProbeError::timedOut(const std::string& step, double timeoutSeconds) {
    return {Kind::timedOut, step + " timed out after " + MCPProbeResult::formatSeconds(timeoutSeconds)};
}

MCPProbeError MCPProbeError::serverError(const std::string& step, const std::string& message) {
    return {Kind::serverError, step + " failed: " + message};
}

MCPProbeError MCPProbeError::exited(const std::string& step, std::int32_t status,
                                    const std::string& errorOutput) {
    std::string text = "Server exited (" + std::to_string(status) + ") during " + step;
    const std::string last = lastNonEmptyLine(errorOutput);
    if (!last.empty()) text += ": " + last;
    return {Kind::exited, text};
}

MCPProbeError MCPProbeError::badResponse(const std::string& step) {
    return {Kind::badResponse, step + " returned something unexpected"};
}

}  // namespace velmora
