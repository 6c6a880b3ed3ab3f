// A scanned drive went away while its scan was running.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

// Reports that a scan's drive went away, built through ejected() because the constructor is
// private. The drive name is kept beside the sentence made from it, "Scan stopped: Vault was
// ejected.", so equality compares names rather than text.
class ScanVolumeError : public std::runtime_error {
public:
    static ScanVolumeError ejected(const std::string& driveName) { return ScanVolumeError(driveName); }

    const std::string& driveName() const { return driveName_; }
    std::string errorDescription() const { return what(); }
    bool operator==(const ScanVolumeError& other) const { return driveName_ == other.driveName_; }

private:
    explicit ScanVolumeError(const std::string& driveName)
        : std::runtime_error("Scan stopped: " + driveName + " was ejected."), driveName_(driveName) {}

    std::string driveName_;
};

}  // namespace velmora
