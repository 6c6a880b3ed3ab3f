// Proposes local Docker images that no container uses. Reads only, through
// the docker command line at fixed paths (at most four commands a run, each
// with a time-out and the run's stop token); the proposed removal runs later,
// if ever, only from a reviewed plan, where the Docker host guard checks it
// again. A stopped or missing engine becomes a note, never an error.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "Platform/PlatformPathRules.hpp"
#include "Unused/UnusedCollector.hpp"

namespace velmora {

class DockerCollector : public UnusedCollector {
public:
    // Where docker is looked for, in this order.
    static const std::vector<std::string>& dockerPaths();
    // Whether one of Docker Desktop's folders lies in the home folder.
    static bool dockerDesktopInstalled(const UnusedEnvironment& env,
                                       const PlatformPathRules& rules = PlatformPathRules::system());

    // One line of the image list; every value is a JSON string.
    struct ImageRow {
        std::string ID;
        std::optional<std::string> Repository;
        std::optional<std::string> Tag;
        std::optional<std::string> Size;
        std::optional<std::string> Containers;
        bool operator==(const ImageRow&) const = default;

        // None when the line is not a JSON object with a string "ID" and
        // strings (or nothing) under the other four keys.
        static std::optional<ImageRow> decode(const std::string& line);
    };

    std::string name() const override { return "Docker"; }
    UnusedCollection collect(const UnusedContext& context) const override;

    // Image id to the time it was last tagged (pulled), else created.
    static std::map<std::string, UnusedDate> tagTimes(const std::string& docker,
                                                      const std::vector<std::string>& ids,
                                                      const UnusedProcessRunning& process,
                                                      std::stop_token stop = {});

    // RFC 3339 with any number of fraction digits (kept to milliseconds).
    static std::optional<UnusedDate> parseDate(const std::string& text);
    // "yyyy-MM-dd HH:mm:ss" with an optional fraction, read as UTC; none at
    // or before 1970 (docker's zero time).
    static std::optional<UnusedDate> parseGoTime(const std::string& text);
    // Docker's decimal sizes ("1.5GB", "72.8kB", "512B"); 0 when unreadable
    // or out of range.
    static std::int64_t parseSize(const std::string& text);
};

}  // namespace velmora
