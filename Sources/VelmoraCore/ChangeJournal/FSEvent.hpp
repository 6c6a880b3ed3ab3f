// File-system events as the change history delivers them: the event's path,
// its flag set and its event id. The flag bits keep the platform-neutral
// numbering of the change history (Platform/FileEventHistory), so a raw value
// passes through untranslated and bits without a name survive.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace velmora {

struct FSEventFlags {
    std::uint32_t rawValue = 0;

    constexpr FSEventFlags() = default;
    constexpr explicit FSEventFlags(std::uint32_t raw) : rawValue(raw) {}
    // The bitwise union of the members listed.
    constexpr FSEventFlags(std::initializer_list<FSEventFlags> members) {
        for (FSEventFlags m : members) rawValue |= m.rawValue;
    }

    // History and loss signals, read by the journal replay.
    static const FSEventFlags mustScanSubDirs;
    static const FSEventFlags userDropped;
    static const FSEventFlags kernelDropped;
    static const FSEventFlags eventIdsWrapped;
    static const FSEventFlags historyDone;
    static const FSEventFlags rootChanged;
    // Item signals, read by the changed-folder set.
    static const FSEventFlags itemCreated;
    static const FSEventFlags itemRemoved;
    static const FSEventFlags itemRenamed;
    static const FSEventFlags itemModified;
    static const FSEventFlags itemIsFile;
    static const FSEventFlags itemIsDir;

    constexpr bool contains(FSEventFlags other) const {
        return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr bool intersects(FSEventFlags other) const { return (rawValue & other.rawValue) != 0; }
    constexpr bool empty() const { return rawValue == 0; }

    friend constexpr FSEventFlags operator|(FSEventFlags a, FSEventFlags b) {
        return FSEventFlags(a.rawValue | b.rawValue);
    }
    friend constexpr FSEventFlags operator&(FSEventFlags a, FSEventFlags b) {
        return FSEventFlags(a.rawValue & b.rawValue);
    }
    friend constexpr bool operator==(FSEventFlags, FSEventFlags) = default;
};

inline constexpr FSEventFlags FSEventFlags::mustScanSubDirs{0x1u};
inline constexpr FSEventFlags FSEventFlags::userDropped{0x2u};
inline constexpr FSEventFlags FSEventFlags::kernelDropped{0x4u};
inline constexpr FSEventFlags FSEventFlags::eventIdsWrapped{0x8u};
inline constexpr FSEventFlags FSEventFlags::historyDone{0x10u};
inline constexpr FSEventFlags FSEventFlags::rootChanged{0x20u};
inline constexpr FSEventFlags FSEventFlags::itemCreated{0x100u};
inline constexpr FSEventFlags FSEventFlags::itemRemoved{0x200u};
inline constexpr FSEventFlags FSEventFlags::itemRenamed{0x800u};
inline constexpr FSEventFlags FSEventFlags::itemModified{0x1000u};
inline constexpr FSEventFlags FSEventFlags::itemIsFile{0x10000u};
inline constexpr FSEventFlags FSEventFlags::itemIsDir{0x20000u};

struct FSEvent {
    std::string path;
    FSEventFlags flags;
    std::uint64_t eventId = 0;

    friend bool operator==(const FSEvent&, const FSEvent&) = default;
};

}  // namespace velmora
