// The small rules that keep drive scans out of the startup disk's
// bookkeeping: the disk watch's sample and rules, its rescan roots, and the
// rollup on the startup-disk meter.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::DriveScanPolicy {

struct ScanEnd {
    std::optional<std::string> sampleScanId;  // the scan to tag the free-space sample with
    bool readsWatchRules = false;

    bool operator==(const ScanEnd&) const = default;
};

ScanEnd scanEnd(const std::optional<std::string>& scanId, bool onDrive);

bool watchRulesReadLoadedScan(bool scanIsDrive);

// The loaded scan's roots for a startup-disk scan that has any, else the
// Quick Scan roots.
std::vector<std::string> rescanRoots(const std::vector<std::string>& loaded, bool loadedIsDrive,
                                     const std::vector<std::string>& quick);

template <typename T>
std::vector<T> bootMeterRollup(const std::vector<T>& rollup, bool scanIsDrive) {
    return scanIsDrive ? std::vector<T>{} : rollup;
}

}  // namespace velmora::DriveScanPolicy
