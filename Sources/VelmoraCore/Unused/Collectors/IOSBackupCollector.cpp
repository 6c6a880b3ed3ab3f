/*
 * Reads the Info.plist of each backup folder and proposes every backup with a date, giving signals
 * for its age, for a newer backup of the same device and for the device's last connection. This
 * takes two passes, because all backups must be read before the newest of each device is known.
 * The upper-cased device key links backups to each other and to the device preferences. Those
 * preferences are extra evidence only: if they cannot be read, the connection signals are missing
 * and nothing else changes.
 */
#include "Unused/Collectors/IOSBackupCollector.hpp"

#include <chrono>
#include <exception>
#include <map>
#include <vector>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Platform/PropertyList.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Platform/UnicodeText.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {

namespace {

// Both paths start with a slash because they are appended to the home folder.
constexpr const char* backupRoot = "/Library/Application Support/MobileSync/Backup";
constexpr const char* devicePreferences = "/Library/Preferences/com.apple.iPod.plist";

// Device keys and serials compare in upper case; a device name may serve as
// the key, so the case mapping is Unicode's (ICU, root locale).
std::string upper(const std::string& text) {
    return UnicodeText::utf8(UnicodeText::unicode(text).toUpper(icu::Locale::getRoot()));
}

// The order of `keys` is the order of preference; a key without a text value is passed over.
std::optional<std::string> firstText(const PropertyListNode& dictionary,
                                     std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (auto value = dictionary[key].text()) return value;
    }
    return std::nullopt;
}

UnusedSignal backupSignal(UnusedSignalKind kind, UnusedVerdict verdict, UnusedDate date, std::string detail,
                    std::string source, bool strong) {
    return UnusedSignal{kind, verdict, date, std::move(detail), std::move(source), strong, std::nullopt};
}

// Negative for a date in the future, which therefore counts as recent in the comparisons with the
// threshold.
double ageSeconds(UnusedDate date, UnusedDate now) {
    return std::chrono::duration<double>(now - date).count();
}

// Last connection dates by device key, by "ID" and by "SERIAL:" + serial,
// all upper-cased, from the device preferences; empty when unreadable.
std::map<std::string, UnusedDate> lastConnections(const UnusedContext& context) {
    std::map<std::string, UnusedDate> connections;
    try {
        const auto plist = PropertyList::parse(context.env.fileSystem->readData(
            context.home() + devicePreferences, PropertyList::standardLimit));
        const auto devices = plist.root()["Devices"];
        if (!devices.isDictionary()) return connections;
        const auto entries = devices.entries();
        // Checked in a loop of its own before anything is stored: one entry that is not a
        // dictionary discards the whole list.
        for (const auto& [key, device] : entries) {
            if (!device.isDictionary()) return {};
        }
        for (const auto& [key, device] : entries) {
            const auto connected = device["Connected"].date();
            if (!connected) continue;
            // The same date is stored under up to three keys, since a backup may know its device
            // by any of them. The prefix keeps serials apart from ids: "abc1" becomes
            // "SERIAL:ABC1".
            connections[upper(key)] = *connected;
            if (const auto id = device["ID"].text()) connections[upper(*id)] = *connected;
            if (const auto serial = device["Serial Number"].text())
                connections["SERIAL:" + upper(*serial)] = *connected;
        }
    } catch (...) {
        return {};
    }
    return connections;
}

}  // namespace

UnusedCollection IOSBackupCollector::collect(const UnusedContext& context) const {
    const auto& fs = *context.env.fileSystem;
    const std::string root = context.home() + backupRoot;
    std::vector<std::string> names;
    try {
        names = fs.contentsOfDirectory(root);
    } catch (...) {
        // A missing backup folder is normal and gives an empty result; only a refused one is worth
        // a note.
        if (!isPermissionError(std::current_exception())) return {};
        return {{},
                {UnusedSourceNote{
                    name_, UnusedSourceNote::Status::permissionDenied,
                    words_->adapt("iOS backups need Full Disk Access. Grant it in System Settings > "
                                  "Privacy & Security, then refresh.")}},
                std::nullopt};
    }

    std::vector<IOSBackupCollector::Backup> backups;
    bool refused = false;
    for (const auto& entry : names) {
        // The backups read before a stop are still turned into candidates, so "newest" then means
        // newest among those.
        if (context.stopRequested()) break;
        if (entry.starts_with(".")) continue;
        const std::string folder = root + "/" + entry;
        std::string bytes;
        try {
            bytes = fs.readData(folder + "/Info.plist", PropertyList::storeLimit);
        } catch (...) {
            // Remembers the refusal and goes on, so the readable backups are still proposed and
            // one note covers all refused ones.
            refused = refused || isPermissionError(std::current_exception());
            continue;
        }
        try {
            const auto plist = PropertyList::parse(bytes);
            const auto info = plist.root();
            if (!info.isDictionary()) continue;
            const auto date = info["Last Backup Date"].date();
            // Without a date a backup can be neither aged nor compared, so it is passed over.
            if (!date) continue;
            Backup backup;
            backup.path = folder;
            // The folder's name is the last resort, so every backup has a key. Upper case makes
            // "00ab" and "00AB" one device and matches the keys of lastConnections.
            backup.device = upper(
                firstText(info, {"Target Identifier", "Unique Identifier", "Device Name"}).value_or(entry));
            backup.deviceName = firstText(info, {"Device Name", "Display Name"}).value_or("iOS device");
            backup.product = info["Product Name"].text();
            backup.serial = info["Serial Number"].text();
            backup.date = *date;
            backups.push_back(std::move(backup));
        } catch (const PropertyListError&) {
            // Not a property list: this backup is passed over.
        }
    }

    UnusedCollection collection;
    if (refused) {
        collection.notes.push_back(
            UnusedSourceNote{name_, UnusedSourceNote::Status::permissionDenied,
                             words_->adapt("Some iOS backups could not be read without Full Disk Access.")});
    }
    const auto connections = lastConnections(context);
    std::map<std::string, UnusedDate> newestOfDevice;
    for (const auto& backup : backups) {
        // emplace leaves an existing date alone, so the next line raises it when this backup is
        // later.
        auto [at, inserted] = newestOfDevice.emplace(backup.device, backup.date);
        if (!inserted && backup.date > at->second) at->second = backup.date;
    }

    const auto& limits = context.thresholds();
    const UnusedDate now = context.now();
    const double threshold = UnusedThresholds::seconds(limits.backupAgeDays);
    for (const auto& backup : backups) {
        const UnusedDate newest = newestOfDevice.at(backup.device);
        // Strictly later, so the newest backup is never superseded, nor is either of two with the
        // same date.
        const bool superseded = newest > backup.date;
        UnusedCandidate candidate;
        auto& signals = candidate.signals;
        const double age = ageSeconds(backup.date, now);
        // The sign becomes strong past twice the threshold: if that were 100 days, 150 days would
        // give a weak sign and 250 a strong one.
        if (age > threshold) {
            signals.push_back(backupSignal(UnusedSignalKind::backupDate, UnusedVerdict::unused, backup.date,
                                     "Backed up " + UnusedFormat::monthYear(backup.date), "Info.plist",
                                     age > 2 * threshold));
        } else {
            // A recent backup counts as a sign of use unless a newer one exists; then its date is
            // only context and does not outweigh the superseded signal below.
            signals.push_back(backupSignal(
                UnusedSignalKind::backupDate, superseded ? UnusedVerdict::context : UnusedVerdict::active,
                backup.date, "Backed up " + UnusedFormat::ago(backup.date, now), "Info.plist", false));
        }
        if (superseded) {
            signals.push_back(backupSignal(UnusedSignalKind::backupSuperseded, UnusedVerdict::unused, newest,
                                     "Newer backup " + UnusedFormat::monthYear(newest), "MobileSync", true));
        }
        // The device key is tried first and the serial only when it finds nothing, which helps
        // when the key came from a device or folder name.
        auto connected = connections.find(backup.device);
        if (connected == connections.end() && backup.serial)
            connected = connections.find("SERIAL:" + upper(*backup.serial));
        if (connected != connections.end()) {
            const UnusedDate when = connected->second;
            if (ageSeconds(when, now) > threshold) {
                signals.push_back(backupSignal(UnusedSignalKind::deviceLastConnected, UnusedVerdict::unused, when,
                                         "Device last connected " + UnusedFormat::monthYear(when),
                                         "com.apple.iPod.plist", false));
            } else {
                signals.push_back(backupSignal(UnusedSignalKind::deviceLastConnected,
                                         superseded ? UnusedVerdict::context : UnusedVerdict::active, when,
                                         "Device connected " + UnusedFormat::ago(when, now),
                                         "com.apple.iPod.plist", false));
            }
        }

        std::optional<std::int64_t> size;
        // The index already holds sizes from the scan, so the folder is measured on disk only when
        // the index has no entry or fails.
        try {
            if (const auto entry = context.index->unusedEntry(context.scanId, backup.path))
                size = entry->allocSize;
        } catch (...) {
            size.reset();
        }
        if (!size) size = fs.allocatedSize(backup.path);

        candidate.path = backup.path;
        candidate.title = backup.deviceName + (backup.product ? " " + *backup.product : "") + ", " +
                          UnusedFormat::monthYear(backup.date);
        // An unknown size shows as 0 and does not keep the backup from being proposed.
        candidate.allocSize = size.value_or(0);
        candidate.kind = UnusedKind::oldIOSBackup;
        candidate.action = UnusedAction::trash(backup.path);
        candidate.safety = ReclaimSafety::destructive;
        collection.candidates.push_back(std::move(candidate));
    }
    return collection;
}

}  // namespace velmora
