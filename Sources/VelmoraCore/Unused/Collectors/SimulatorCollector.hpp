// Proposes simulator runtimes and simulator devices of the Mac's developer
// tools: a deletable runtime that is old, superseded or used by no device,
// and a large device that was not booted for long or whose runtime is gone.
// It reads only, through the simulator tool's two listings (run at a fixed
// path through the injected process runner, each with a time-out and the
// run's stop token); every candidate carries the tool command that would
// remove it. Linux has no simulator tool, so this system leaves the collector
// out of its standard lists; it is driven through an injected runner.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Unused/UnusedCollector.hpp"

namespace velmora {

class SimulatorCollector : public UnusedCollector {
public:
    // The executable of every command of this collector.
    static constexpr std::string_view xcrun = "/usr/bin/xcrun";

    // One runtime of the runtime listing; the JSON keys are the field names.
    struct Runtime {
        std::string identifier;
        std::optional<std::string> version;
        std::optional<std::string> build;
        std::optional<std::string> platformIdentifier;
        std::optional<std::string> runtimeIdentifier;
        std::optional<std::string> lastUsedAt;
        std::optional<std::int64_t> sizeBytes;
        std::optional<bool> deletable;
        std::optional<std::string> path;
        bool operator==(const Runtime&) const = default;
    };

    // One device of the device listing.
    struct Device {
        std::string udid;
        std::string name;
        std::optional<std::string> lastUsedAt;
        std::optional<bool> isAvailable;
        std::optional<std::string> availabilityError;
        std::optional<std::string> dataPath;
        std::optional<std::int64_t> dataPathSize;
        std::optional<std::string> state;
        bool operator==(const Device&) const = default;
    };

    // Runtime identifier to the devices made on it, in listed order.
    using DeviceMap = std::map<std::string, std::vector<Device>>;

    explicit SimulatorCollector(std::string name = "Simulators") : name_(std::move(name)) {}

    std::string name() const override { return name_; }
    UnusedCollection collect(const UnusedContext& context) const override;

    // The runtime listing (an object whose member values are runtimes) and
    // the device listing ({"devices": {runtime id: [device]}}); nothing when
    // the text is no such JSON, a required key is missing or a known key
    // holds a value of another type (null counts as absent).
    static std::optional<std::vector<Runtime>> decodeRuntimes(const std::string& json);
    static std::optional<DeviceMap> decodeDevices(const std::string& json);

    // "iOS", "watchOS", "tvOS", "visionOS" for the simulator platforms,
    // "Simulator" for anything else.
    static std::string platformName(const std::optional<std::string>& platformIdentifier);
    // "iOS 17.2" for "com.apple.CoreSimulator.SimRuntime.iOS-17-2".
    static std::string runtimeLabel(const std::string& runtimeIdentifier);
    // Text order with digit runs compared by value ("17.10" after "17.9"),
    // other characters by code point: negative, 0 or positive.
    static int compareVersions(std::string_view a, std::string_view b);

private:
    std::string name_;
};

}  // namespace velmora
