/*
 * Judges simulator runtimes and simulator devices from two JSON listings that simctl prints
 * through xcrun. collect() decodes both before judging, since a runtime is weighed by its devices
 * and its newer siblings, and a device by whether its runtime is installed. A listing is accepted
 * whole or not at all; a rejected one leaves a note and counts as empty, while the other is still
 * used. runtimeCandidate() and deviceCandidate() then turn one record into a candidate with dated
 * signals and a simctl delete command, which is attached here but not run.
 */
#include "Unused/Collectors/SimulatorCollector.hpp"

#include <chrono>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "Platform/PropertyList.hpp"
#include "Platform/SplitNonEmpty.hpp"
#include "Unused/Collectors/DockerCollector.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {

namespace {

constexpr double listingTimeout = 30.0;
// 365 days in seconds; a last use further back than this makes its signal strong.
constexpr double yearSeconds = 31'536'000.0;
// These two texts are the sources shown with the signals, not the commands that are run.
constexpr const char* runtimeSource = "simctl runtime list";
constexpr const char* deviceSource = "simctl list devices";

using json = nlohmann::json;

// The decoder's rules for one optional field: missing or null is absent,
// another type than asked makes the document undecodable (`ok` false).
struct FieldReader {
    // Held by reference, so the JSON object must outlive the reader. `ok` is never set back to
    // true, which lets the decoders read all fields first and test it once at the end.
    const json& object;
    bool ok = true;

    // The pointer leads into `object` and copies nothing; null means both "missing" and "JSON
    // null", so the typed readers need no separate null test.
    const json* find(const char* key) {
        const auto at = object.find(key);
        if (at == object.end() || at->is_null()) return nullptr;
        return &*at;
    }
    std::optional<std::string> text(const char* key) {
        const json* value = find(key);
        if (value == nullptr) return std::nullopt;
        if (!value->is_string()) {
            ok = false;
            return std::nullopt;
        }
        return value->get<std::string>();
    }
    std::optional<std::int64_t> integer(const char* key) {
        const json* value = find(key);
        if (value == nullptr) return std::nullopt;
        // The JSON library stores parsed non-negative whole numbers as unsigned. The range check
        // admits 9223372036854775807 and refuses the next number, which would not fit the signed
        // result.
        if (value->is_number_unsigned() &&
            value->get<std::uint64_t>() <=
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(value->get<std::uint64_t>());
        }
        // is_number_integer() is also true for unsigned values, so the second test keeps a number
        // that was too large above from being converted here. Fractions such as 1.5 match neither
        // branch and clear `ok`.
        if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<std::int64_t>();
        ok = false;
        return std::nullopt;
    }
    std::optional<bool> flag(const char* key) {
        const json* value = find(key);
        if (value == nullptr) return std::nullopt;
        // Only JSON true and false count; 0, 1 or "true" make the record undecodable.
        if (!value->is_boolean()) {
            ok = false;
            return std::nullopt;
        }
        return value->get<bool>();
    }
    // A missing field clears `ok` just as a wrong type does. The empty text returned then is not
    // used, because the decoders drop the record.
    std::string required(const char* key) {
        auto value = text(key);
        if (!value) ok = false;
        return value.value_or("");
    }
};

// Only `identifier` must be present. Fields not asked for here are ignored, but a known field of
// the wrong type rejects the runtime, and decodeRuntimes() then rejects the whole listing.
std::optional<SimulatorCollector::Runtime> decodeRuntime(const json& object) {
    if (!object.is_object()) return std::nullopt;
    FieldReader read{object};
    SimulatorCollector::Runtime runtime;
    runtime.identifier = read.required("identifier");
    runtime.version = read.text("version");
    runtime.build = read.text("build");
    runtime.platformIdentifier = read.text("platformIdentifier");
    runtime.runtimeIdentifier = read.text("runtimeIdentifier");
    runtime.lastUsedAt = read.text("lastUsedAt");
    runtime.sizeBytes = read.integer("sizeBytes");
    runtime.deletable = read.flag("deletable");
    runtime.path = read.text("path");
    if (!read.ok) return std::nullopt;
    return runtime;
}

// Needs `udid`, which the delete command names, and `name`, which the title shows. The other
// fields may be absent, and deviceCandidate() has a fallback or a neutral reading for them.
std::optional<SimulatorCollector::Device> decodeDevice(const json& object) {
    if (!object.is_object()) return std::nullopt;
    FieldReader read{object};
    SimulatorCollector::Device device;
    device.udid = read.required("udid");
    device.name = read.required("name");
    device.lastUsedAt = read.text("lastUsedAt");
    device.isAvailable = read.flag("isAvailable");
    device.availabilityError = read.text("availabilityError");
    device.dataPath = read.text("dataPath");
    device.dataPathSize = read.integer("dataPathSize");
    device.state = read.text("state");
    if (!read.ok) return std::nullopt;
    return device;
}

std::optional<UnusedDate> parseDate(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // Internet date-time, with or without fractional seconds.
    return DockerCollector::parseDate(*text);
}

// Negative when the date lies after `now`, so a future date can't make a signal strong.
double simulatorAgeSeconds(UnusedDate date, UnusedDate now) {
    return std::chrono::duration<double>(now - date).count();
}

// The date is optional because findings such as "Running now" or "No devices use it" rest on no
// point in time.
UnusedSignal simulatorSignal(UnusedSignalKind kind, UnusedVerdict verdict, std::optional<UnusedDate> date,
                    std::string detail, std::string source, bool strong = false) {
    return UnusedSignal{kind, verdict, date, std::move(detail), std::move(source), strong, std::nullopt};
}

// The path without its last component ("/a/b/data" gives "/a/b").
std::string parentFolder(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // For "/data" the substr below would give an empty text; the root is returned instead.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Second source for a device's last boot, used when the listing has no date for it. Anything
// thrown while reading or parsing the file counts as no date, so one bad device folder doesn't end
// the whole run.
std::optional<UnusedDate> lastBooted(const std::string& deviceDir, const UnusedFileSystem& fs) {
    try {
        const auto plist =
            PropertyList::parse(fs.readData(deviceDir + "/device.plist", PropertyList::standardLimit));
        return plist.root()["lastBootedAt"].date();
    } catch (...) {
        return std::nullopt;
    }
}

// Accepts ASCII digits only. Unlike std::isdigit it does not depend on the locale and is well
// defined for negative char values.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives nothing for a runtime that can't be proposed. Otherwise the candidate carries one signal
// on last use, one on its devices if the runtime identifier is known, and one more if a newer
// version is installed.
std::optional<UnusedCandidate> runtimeCandidate(const SimulatorCollector::Runtime& runtime,
                                                const std::vector<SimulatorCollector::Runtime>& all,
                                                const SimulatorCollector::DeviceMap& devices,
                                                const UnusedContext& context) {
    // An absent `deletable` differs from true just as false does, so a runtime must be marked
    // deletable explicitly. An unknown or zero size also rules it out.
    if (runtime.deletable != true || !runtime.sizeBytes || *runtime.sizeBytes < 1) return std::nullopt;
    const auto days = context.thresholds().simulatorRuntimeUnusedDays;
    const UnusedDate now = context.now();
    const std::string platform = SimulatorCollector::platformName(runtime.platformIdentifier);
    // The "?" also takes part in the sibling comparison below. Digits sort before "?", so a
    // runtime without a version is not called superseded by "17.2".
    const std::string version = runtime.version.value_or("?");

    UnusedCandidate candidate;
    auto& signals = candidate.signals;
    const auto lastUsed = parseDate(runtime.lastUsedAt);
    std::optional<UnusedDate> installed;
    // The modification date of the runtime's path stands in for an install date, and is read only
    // when the listing gives no last use.
    if (!lastUsed && runtime.path) installed = context.env.fileSystem->modificationDate(*runtime.path);
    if (lastUsed && context.isOlder(*lastUsed, days)) {
        signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeLastUsed, UnusedVerdict::unused, lastUsed,
                                 "Last used " + UnusedFormat::monthYear(*lastUsed), runtimeSource,
                                 simulatorAgeSeconds(*lastUsed, now) > yearSeconds));
    } else if (lastUsed) {
        signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeLastUsed, UnusedVerdict::active, lastUsed,
                                 "Used " + UnusedFormat::ago(*lastUsed, now), runtimeSource));
    } else if (installed && !context.isOlder(*installed, days)) {
        signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeLastUsed, UnusedVerdict::active, installed,
                                 "Installed " + UnusedFormat::ago(*installed, now), "File system"));
    } else {
        // Reached without a last use when the install date is either old or unknown.
        signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeLastUsed, UnusedVerdict::unused,
                                 std::nullopt, "Never used", runtimeSource, true));
    }

    if (runtime.runtimeIdentifier) {
        // An empty list with static lifetime lets `own` refer to a vector in both cases without
        // copying the device list.
        static const std::vector<SimulatorCollector::Device> none;
        const auto found = devices.find(*runtime.runtimeIdentifier);
        const auto& own = found == devices.end() ? none : found->second;
        std::optional<UnusedDate> latest;
        bool booted = false;
        for (const auto& device : own) {
            booted = booted || device.state == "Booted";
            const auto used = parseDate(device.lastUsedAt);
            if (used && (!latest || *used > *latest)) latest = used;
        }
        // The order of these cases matters. A running device outranks its dates, a recent use
        // comes before the unused cases, and the last branch may dereference `latest` only because
        // `!latest` was handled before it.
        if (own.empty()) {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeDevices, UnusedVerdict::unused,
                                     std::nullopt, "No devices use it", deviceSource));
        } else if (booted) {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeDevices, UnusedVerdict::active,
                                     std::nullopt, "A device on it is running", deviceSource));
        } else if (latest && !context.isOlder(*latest, days)) {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeDevices, UnusedVerdict::active, latest,
                                     "Device used " + UnusedFormat::ago(*latest, now), deviceSource));
        } else if (!latest) {
            // Gives "Its 1 device was never booted" or "Its 3 devices were never booted".
            const std::string count = std::to_string(own.size());
            signals.push_back(
                simulatorSignal(UnusedSignalKind::simulatorRuntimeDevices, UnusedVerdict::unused, std::nullopt,
                       "Its " + count + (own.size() == 1 ? " device was" : " devices were") + " never booted",
                       deviceSource));
        } else {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorRuntimeDevices, UnusedVerdict::unused, latest,
                                     "No device used since " + UnusedFormat::monthYear(*latest),
                                     deviceSource));
        }
    }

    // Finds the newest sibling of the same platform that is strictly newer. With 16.4, 17.0 and
    // 17.2 installed, 16.4 and 17.0 both name 17.2, and 17.2 gets no signal. Two builds of the
    // same version don't supersede each other.
    const SimulatorCollector::Runtime* best = nullptr;
    for (const auto& sibling : all) {
        if (sibling.platformIdentifier != runtime.platformIdentifier ||
            sibling.identifier == runtime.identifier)
            continue;
        // A sibling without a version compares as empty text, which sorts before any other, so it
        // can't supersede anything.
        const std::string siblingVersion = sibling.version.value_or("");
        if (SimulatorCollector::compareVersions(siblingVersion, version) <= 0) continue;
        if (best == nullptr ||
            SimulatorCollector::compareVersions(siblingVersion, best->version.value_or("")) > 0)
            best = &sibling;
    }
    if (best != nullptr) {
        signals.push_back(simulatorSignal(UnusedSignalKind::newerVersionInstalled, UnusedVerdict::unused, std::nullopt,
                                 "Superseded by " + platform + " " + best->version.value_or(""),
                                 runtimeSource, true));
    }

    // Without a path on disk the identifier forms a made-up one, so that the candidate still has a
    // path of its own.
    candidate.path = runtime.path.value_or("simctl-runtime://" + runtime.identifier);
    candidate.title = platform + " " + version + (runtime.build ? " (" + *runtime.build + ")" : "");
    candidate.allocSize = *runtime.sizeBytes;
    candidate.kind = UnusedKind::oldSimulatorRuntime;
    // The delete command takes `identifier`, which names this one runtime entry.
    // `runtimeIdentifier` serves only to link devices to runtimes.
    candidate.action = UnusedAction::shell(std::string(SimulatorCollector::xcrun),
                                           {"simctl", "runtime", "delete", runtime.identifier});
    candidate.safety = ReclaimSafety::confirm;
    return candidate;
}

// Gives nothing for a device below the minimum size. `runtime` may be null when no listed runtime
// matches; it is used only for the title, while `runtimeInstalled` decides the availability
// signal.
std::optional<UnusedCandidate> deviceCandidate(const SimulatorCollector::Device& device,
                                               const std::string& runtimeId,
                                               const SimulatorCollector::Runtime* runtime,
                                               bool runtimeInstalled, const UnusedContext& context) {
    const auto& fs = *context.env.fileSystem;
    // The listed path is that of the data folder, so its parent is the device's own folder:
    // "/D/U/data" gives "/D/U". The fallback builds the usual place of that folder from the
    // device's udid.
    const std::string folder =
        device.dataPath ? parentFolder(*device.dataPath)
                        : context.home() + "/Library/Developer/CoreSimulator/Devices/" + device.udid;
    std::int64_t size = 0;
    // A listed size of 0 is treated like a missing one, and the scan index is asked for the folder
    // instead.
    if (device.dataPathSize && *device.dataPathSize != 0) {
        size = *device.dataPathSize;
    } else {
        try {
            if (const auto entry = context.index->unusedEntry(context.scanId, folder))
                size = entry->allocSize;
        } catch (...) {
            // A failed lookup counts as size 0, as does a folder the index doesn't know, so a
            // positive minimum then drops the device.
            size = 0;
        }
    }
    if (size < context.thresholds().simulatorDeviceMinBytes) return std::nullopt;
    const auto days = context.thresholds().simulatorDeviceUnusedDays;
    const UnusedDate now = context.now();

    UnusedCandidate candidate;
    auto& signals = candidate.signals;
    // For a running device the boot dates are not consulted, since its state alone shows that it
    // is in use.
    if (device.state == "Booted") {
        signals.push_back(simulatorSignal(UnusedSignalKind::simulatorDeviceLastUsed, UnusedVerdict::active,
                                 std::nullopt, "Running now", deviceSource));
    } else {
        // The listing's date comes first and device.plist is read only without it. Only when both
        // are missing is the device called never booted.
        auto booted = parseDate(device.lastUsedAt);
        if (!booted) booted = lastBooted(folder, fs);
        if (!booted) {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorDeviceLastUsed, UnusedVerdict::unused,
                                     std::nullopt, "Never booted", deviceSource));
        } else if (context.isOlder(*booted, days)) {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorDeviceLastUsed, UnusedVerdict::unused, booted,
                                     "Last booted " + UnusedFormat::monthYear(*booted), deviceSource,
                                     simulatorAgeSeconds(*booted, now) > yearSeconds));
        } else {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorDeviceLastUsed, UnusedVerdict::active, booted,
                                     "Booted " + UnusedFormat::ago(*booted, now), deviceSource));
        }
    }
    // Only an explicit false counts as unavailable; a listing that omits the field leaves the
    // decision to `runtimeInstalled`.
    if (device.isAvailable == false || !runtimeInstalled) {
        signals.push_back(simulatorSignal(UnusedSignalKind::simulatorDeviceAvailability, UnusedVerdict::unused,
                                 std::nullopt, "Runtime not installed", deviceSource, true));
    }
    // Separate evidence from the boot date and added whatever that says, so a device booted long
    // ago can still carry an active signal because its data changed lately. Without a date no
    // signal is added.
    if (const auto changed = fs.newestModification(folder)) {
        if (context.isOlder(*changed, days)) {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorDeviceData, UnusedVerdict::unused, changed,
                                     "Data untouched since " + UnusedFormat::monthYear(*changed),
                                     "File system"));
        } else {
            signals.push_back(simulatorSignal(UnusedSignalKind::simulatorDeviceData, UnusedVerdict::active, changed,
                                     "Data changed " + UnusedFormat::ago(*changed, now), "File system"));
        }
    }

    // With no matching runtime the platform and version are recovered from the identifier's text,
    // so the title can still say "iOS 17.2".
    const std::string label = runtime != nullptr
                                  ? SimulatorCollector::platformName(runtime->platformIdentifier) + " " +
                                        runtime->version.value_or("")
                                  : SimulatorCollector::runtimeLabel(runtimeId);
    candidate.path = folder;
    candidate.title = device.name + " (" + label + ")";
    candidate.allocSize = size;
    candidate.kind = UnusedKind::oldSimulatorDevice;
    candidate.action =
        UnusedAction::shell(std::string(SimulatorCollector::xcrun), {"simctl", "delete", device.udid});
    candidate.safety = ReclaimSafety::confirm;
    return candidate;
}

}  // namespace

// One undecodable entry rejects the whole listing, so a partial list is never mistaken for a
// complete one. An empty object is valid and gives an empty list.
std::optional<std::vector<SimulatorCollector::Runtime>> SimulatorCollector::decodeRuntimes(
    const std::string& text) {
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
    // tests.
    const auto document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::vector<Runtime> runtimes;
    // The keys are not used, because each entry carries its own identifier.
    for (const auto& [key, value] : document.items()) {
        auto runtime = decodeRuntime(value);
        if (!runtime) return std::nullopt;
        runtimes.push_back(std::move(*runtime));
    }
    return runtimes;
}

// Expects an object "devices" that maps each runtime identifier to an array. As with the runtimes,
// one bad element rejects everything.
std::optional<SimulatorCollector::DeviceMap> SimulatorCollector::decodeDevices(const std::string& text) {
    const auto document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    const auto listed = document.find("devices");
    if (listed == document.end() || !listed->is_object()) return std::nullopt;
    DeviceMap map;
    for (const auto& [runtimeId, list] : listed->items()) {
        if (!list.is_array()) return std::nullopt;
        // Creates the entry even when the array is empty; runtimeCandidate() reads an empty list
        // and a missing entry alike as "No devices use it".
        auto& devices = map[runtimeId];
        for (const auto& element : list) {
            auto device = decodeDevice(element);
            if (!device) return std::nullopt;
            devices.push_back(std::move(*device));
        }
    }
    return map;
}

// An absent identifier equals none of these texts, so it ends at the general name just like an
// unknown platform.
std::string SimulatorCollector::platformName(const std::optional<std::string>& platformIdentifier) {
    if (platformIdentifier == "com.apple.platform.iphonesimulator") return "iOS";
    if (platformIdentifier == "com.apple.platform.watchsimulator") return "watchOS";
    if (platformIdentifier == "com.apple.platform.appletvsimulator") return "tvOS";
    if (platformIdentifier == "com.apple.platform.xrsimulator") return "visionOS";
    return "Simulator";
}

// Takes the part after the last dot, uses its first dash-separated piece as the name and joins the
// rest with dots: "com.apple.CoreSimulator.SimRuntime.iOS-17-2" becomes "iOS-17-2" and then "iOS
// 17.2".
std::string SimulatorCollector::runtimeLabel(const std::string& runtimeIdentifier) {
    const auto dotted = splitNonEmpty(runtimeIdentifier, '.');
    if (dotted.empty()) return runtimeIdentifier;
    const auto pieces = splitNonEmpty(dotted.back(), '-');
    // A single piece has no version to add. A last part made only of dashes splits into nothing
    // and is returned as it stands.
    if (pieces.size() <= 1) return pieces.empty() ? std::string(dotted.back()) : std::string(pieces.front());
    std::string label = std::string(pieces.front()) + " ";
    for (std::size_t i = 1; i < pieces.size(); ++i) label += (i > 1 ? "." : "") + std::string(pieces[i]);
    return label;
}

// Compares runs of digits by value and other characters by byte, returning -1, 0 or 1. For "17.10"
// and "17.9" the parts "17" and "." match, then "10" has more digits than "9", so the first is
// newer; a plain text comparison would say the opposite.
int SimulatorCollector::compareVersions(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            // Leading zeros are dropped so that "02" equals "2", but one digit is kept so that "0"
            // does not become empty.
            auto digitsA = a.substr(i, endA - i), digitsB = b.substr(j, endB - j);
            while (digitsA.size() > 1 && digitsA.front() == '0') digitsA.remove_prefix(1);
            while (digitsB.size() > 1 && digitsB.front() == '0') digitsB.remove_prefix(1);
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare as text. Nothing is converted to an integer, so a long run can't overflow.
            if (digitsA.size() != digitsB.size()) return digitsA.size() < digitsB.size() ? -1 : 1;
            if (const int order = digitsA.compare(digitsB); order != 0) return order < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        // The cast makes bytes above 127 sort after ASCII; a plain char may be negative.
        const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // When one text is a prefix of the other, the longer is newer: "17.0" ranks above "17", and
    // anything ranks above an empty text.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// Judges all runtimes before the devices. A stop request returns the notes and candidates gathered
// up to then.
UnusedCollection SimulatorCollector::collect(const UnusedContext& context) const {
    const auto& process = *context.env.process;
    const std::string tool(xcrun);
    const auto runtimeListing =
        process.run(tool, {"simctl", "runtime", "list", "-j"}, listingTimeout, context.stop);
    // No result at all means that xcrun could not be used, so the device listing isn't tried
    // either. A run that ended with an error status goes on below and leads to a failed note.
    if (!runtimeListing) {
        return {{},
                {UnusedSourceNote{name_, UnusedSourceNote::Status::unavailable,
                                  "xcrun is not available, so simulator runtimes were not checked."}},
                std::nullopt};
    }
    const auto deviceListing =
        process.run(tool, {"simctl", "list", "devices", "-j"}, listingTimeout, context.stop);

    UnusedCollection collection;
    std::vector<Runtime> runtimes;
    std::optional<std::vector<Runtime>> decodedRuntimes;
    // Output is decoded only after status 0. A failed command and an undecodable listing both
    // leave the optional empty and share one note.
    if (runtimeListing->status == 0) decodedRuntimes = decodeRuntimes(runtimeListing->stdout);
    if (decodedRuntimes) {
        runtimes = std::move(*decodedRuntimes);
    } else {
        collection.notes.push_back(
            UnusedSourceNote{"xcrun simctl runtime list", UnusedSourceNote::Status::failed,
                             "Could not list simulator runtimes (Xcode may not be installed)."});
    }
    DeviceMap devices;
    std::optional<DeviceMap> decodedDevices;
    // Here a missing result is not told apart from a failed one; the runtimes are still judged.
    if (deviceListing && deviceListing->status == 0) decodedDevices = decodeDevices(deviceListing->stdout);
    if (decodedDevices) {
        devices = std::move(*decodedDevices);
    } else {
        collection.notes.push_back(UnusedSourceNote{"xcrun simctl list devices",
                                                    UnusedSourceNote::Status::failed,
                                                    "Could not list simulator devices."});
    }

    for (const auto& runtime : runtimes) {
        if (context.stopRequested()) return collection;
        if (auto candidate = runtimeCandidate(runtime, runtimes, devices, context))
            collection.candidates.push_back(std::move(*candidate));
    }
    // Runtimes without a runtime identifier can't be linked to devices and are left out of this
    // set.
    std::set<std::string> installed;
    for (const auto& runtime : runtimes) {
        if (runtime.runtimeIdentifier) installed.insert(*runtime.runtimeIdentifier);
    }
    for (const auto& [runtimeId, listed] : devices) {
        const Runtime* match = nullptr;
        // The first runtime with this identifier supplies the title. The pointer stays valid
        // because `runtimes` is not changed after this point.
        for (const auto& runtime : runtimes) {
            if (runtime.runtimeIdentifier == runtimeId) {
                match = &runtime;
                break;
            }
        }
        // An empty set means that nothing is known about the runtimes, for example after a failed
        // listing. Without this exception each device would then be marked "Runtime not
        // installed", which is a strong signal.
        const bool runtimeInstalled = installed.empty() || installed.contains(runtimeId);
        for (const auto& device : listed) {
            if (context.stopRequested()) return collection;
            if (auto candidate = deviceCandidate(device, runtimeId, match, runtimeInstalled, context))
                collection.candidates.push_back(std::move(*candidate));
        }
    }
    return collection;
}

}  // namespace velmora
