// Proposes the local backups of iOS devices (the device-sync backup folder in
// the user's Library), each described by its device, its date, whether a newer
// backup of the same device exists and when the device was last connected.
// Every backup becomes a candidate that would move it to the Trash, tier
// destructive; the unused rule decides. Reads only, through the unused file
// system, each property list with a byte limit. Linux keeps no such backups,
// so here the folder is missing and the collector finds nothing.
#pragma once

#include <optional>
#include <string>

#include "Model/PlatformWords.hpp"
#include "Unused/UnusedCollector.hpp"

namespace velmora {

class IOSBackupCollector : public UnusedCollector {
public:
    // One readable backup: its folder, its device key (upper case), the
    // device's name for titles, product and serial when known, its date.
    struct Backup {
        std::string path;
        std::string device;
        std::string deviceName;
        std::optional<std::string> product;
        std::optional<std::string> serial;
        UnusedDate date;
        bool operator==(const Backup&) const = default;
    };

    explicit IOSBackupCollector(std::string name = "iOS backups",
                                const PlatformWords& words = PlatformWords::system())
        : name_(std::move(name)), words_(&words) {}

    std::string name() const override { return name_; }
    UnusedCollection collect(const UnusedContext& context) const override;

private:
    std::string name_;
    const PlatformWords* words_;
};

}  // namespace velmora
