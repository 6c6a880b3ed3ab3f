// The event listener's error: a stream over some paths could not be created
// or started.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace velmora {

class FSEventsError : public std::runtime_error {
public:
    enum class Kind { cannotCreateStream, cannotStartStream };

    static FSEventsError cannotCreateStream(std::vector<std::string> paths);
    static FSEventsError cannotStartStream(std::vector<std::string> paths);

    Kind kind() const { return kind_; }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    FSEventsError(Kind kind, std::vector<std::string> paths, const std::string& description);

    Kind kind_;
    std::vector<std::string> paths_;
};

}  // namespace velmora
