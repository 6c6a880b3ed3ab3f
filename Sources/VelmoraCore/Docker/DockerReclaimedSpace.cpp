/*
 * Scans a prune's output line by line for a total and keeps the last one whose size can be read.
 */
#include "Docker/DockerReclaimedSpace.hpp"

#include "Docker/DockerEngineProbe.hpp"

namespace velmora::DockerReclaimedSpace {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int64_t> fromOutput(std::string_view output) {
    std::optional<int64_t> found;
    while (!output.empty()) {
        const auto end = output.find('\n');
        const std::string_view line = trimmed(output.substr(0, end));
        // A last line without a newline empties the view and ends the loop; npos + 1 would wrap to
        // 0 and read the same line forever.
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        for (std::string_view label : {"Total reclaimed space:", "Total:"}) {
            if (!line.starts_with(label)) continue;
            // An unreadable size leaves an earlier total in place.
            if (auto bytes = DockerEngineProbe::parseSize(line.substr(label.size()))) found = bytes;
            break;
        }
    }
    return found;
}

}  // namespace velmora::DockerReclaimedSpace
