// Why a scan may not read one of its roots; the message is the sentence the
// user sees, the root travels along for callers.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class ScanRootRefusal : public std::runtime_error {
public:
    enum class Kind { timeMachine, backupStore, otherUsersHome, uncheckedVolume };

    static ScanRootRefusal timeMachine(const std::string& root, const std::string& volume);
    static ScanRootRefusal backupStore(const std::string& root);
    static ScanRootRefusal otherUsersHome(const std::string& root);
    static ScanRootRefusal uncheckedVolume(const std::string& root, const std::string& volume);

    Kind kind() const { return kind_; }
    const std::string& root() const { return root_; }
    // The name of the volume holding the root (empty for the kinds without one).
    const std::string& volume() const { return volume_; }
    std::string errorDescription() const { return what(); }

    bool operator==(const ScanRootRefusal& other) const {
        return kind_ == other.kind_ && root_ == other.root_ && volume_ == other.volume_;
    }

private:
    ScanRootRefusal(Kind kind, std::string root, std::string volume, const std::string& message);

    Kind kind_;
    std::string root_;
    std::string volume_;
};

}  // namespace velmora
