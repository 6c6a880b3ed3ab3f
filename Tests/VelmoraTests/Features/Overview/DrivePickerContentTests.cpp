// The drive picker's rows without a window: order (eligible first, then by
// name with numbers compared as numbers), glyphs and short reasons of every
// refusal, the meter and capacity line (none without a size, 0 used when more
// is available than the total), the accessible names and Scan's help, the
// words of "About drive scans" on both systems, and the check a Scan button
// repeats; then, as root, two real loop-mounted drives next to the startup
// disk.
#include <QTest>

#include <algorithm>

#include "AppTestRegistry.hpp"
#include "Features/Overview/DrivePickerContent.hpp"
#include "LoopMount.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora::test {

namespace {

// A drive without a reserve for the administrator: its free blocks are what
// a user has available.
MountedVolume volume(std::string name, std::string path, std::int64_t total = 0, std::int64_t available = 0) {
    MountedVolume v;
    v.name = std::move(name);
    v.path = std::move(path);
    v.fileSystem = "ext4";
    v.totalBytes = total;
    v.availableBytes = available;
    v.freeBytes = available;
    return v;
}

const DrivePickerRow& rowNamed(const std::vector<DrivePickerRow>& rows, const std::string& name) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.name == name; });
    if (it == rows.end()) qFatal("no row %s", name.c_str());
    return *it;
}

}  // namespace

class DrivePickerContentTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsOfEveryKind() {
        auto disk10 = volume("Disk 10", "/media/u/Disk 10", 2'000'000'000'000, 500'000'000'000);
        auto disk2 = volume("Disk 2", "/media/u/Disk 2", 1'000'000'000, 2'000'000'000);
        disk2.isReadOnly = true;
        disk2.isInternal = true;
        auto network = volume("Share", "/mnt/share", 100, 50);
        network.fileSystem = "nfs4";
        auto backup = volume("Backups", "/media/u/Backups");
        backup.rootMarkers = {"Backups.backupdb"};
        auto unchecked = volume("Odd", "/media/u/Odd");
        unchecked.timeMachineCheckFailed = true;
        auto startup = volume("Computer", "/", 10, 5);
        startup.isRootFileSystem = true;
        auto home = volume("home", "/home", 10, 5);
        home.isRootFileSystem = true;
        auto hidden = volume("Hidden", "/media/u/Hidden");
        hidden.isBrowsable = false;

        const auto rows =
            DrivePickerContent::rows({network, disk10, backup, startup, home, unchecked, hidden, disk2});
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.name);
        QCOMPARE(names, (std::vector<std::string>{"Disk 2", "Disk 10", "Backups", "Odd", "Share"}));

        const auto& ten = rowNamed(rows, "Disk 10");
        QVERIFY(ten.eligible);
        QCOMPARE(ten.glyph, std::string("externaldrive"));
        QCOMPARE(ten.kindPill, std::string("External"));
        QVERIFY(!ten.readOnly);
        QVERIFY(ten.hasMeter);
        QCOMPARE(ten.fraction, 0.75);
        QCOMPARE(ten.capacityLine, std::string("1.50 TB used of 2.00 TB"));
        QCOMPARE(ten.accessibleName, std::string("Disk 10, scannable"));
        QCOMPARE(ten.scanHelp, std::string("Scan Disk 10 (/media/u/Disk 10)"));
        QVERIFY(ten.reason.empty());

        // More available than the total: 0 used and an empty meter.
        const auto& two = rowNamed(rows, "Disk 2");
        QVERIFY(two.eligible);
        QVERIFY(two.readOnly);
        QCOMPARE(two.glyph, std::string("internaldrive"));
        QCOMPARE(two.kindPill, std::string("Internal"));
        QCOMPARE(two.fraction, 0.0);
        QCOMPARE(two.capacityLine, std::string("0 B used of 1.00 GB"));

        struct Refused {
            const char* name;
            const char* glyph;
            const char* reason;
        };
        for (const Refused& refused : {Refused{"Share", "network", "Network drive"},
                                       Refused{"Backups", "clock.arrow.circlepath", "Time Machine backup"},
                                       Refused{"Odd", "externaldrive", "Could not check"}}) {
            const auto& row = rowNamed(rows, refused.name);
            QVERIFY(!row.eligible);
            QCOMPARE(row.glyph, std::string(refused.glyph));
            QCOMPARE(row.reason, std::string(refused.reason));
            QCOMPARE(row.accessibleName,
                     std::string(refused.name) + ", " + refused.reason + ", not scannable");
            QVERIFY(row.scanHelp.empty());
            QVERIFY(!row.detail.empty());
        }
        // The backup's sentence names the signal that gave it away; no size, no meter.
        const auto& backups = rowNamed(rows, "Backups");
        QVERIFY(backups.detail.find("Detected by a Backups.backupdb folder.") != std::string::npos);
        QVERIFY(!backups.hasMeter);
        QVERIFY(backups.capacityLine.empty());
        QVERIFY(rowNamed(rows, "Share").detail.find("this computer") != std::string::npos);

        QVERIFY(DrivePickerContent::rows({startup, home}).empty());
    }

    void theRepeatedCheckAndTheAboutText() {
        const auto drive = volume("Disk", "/media/u/Disk", 10, 5);
        QCOMPARE(DrivePickerContent::scanRoot(drive), std::optional<std::string>("/media/u/Disk"));
        auto gone = drive;
        gone.timeMachineCheckFailed = true;
        QCOMPARE(DrivePickerContent::scanRoot(gone), std::nullopt);

        const auto mac = DrivePickerContent::about(PlatformWords::macOS());
        QCOMPARE(mac.front(),
                 std::string("Velmora reads the drive the way it reads your Mac: nothing is changed "
                             "until you review a cleanup."));
        QCOMPARE(
            DrivePickerContent::about().front(),
            std::string("Velmora reads the drive the way it reads your computer: nothing is changed until "
                        "you review a cleanup."));
        // Linux has no backup tool of its own: only a Mac's backups are named.
        QCOMPARE(
            DrivePickerContent::about().back(),
            std::string("Never read: other users' home folders and a Mac's Time Machine backups. Items you "
                        "clean on a drive go to that drive's Trash, with Undo."));
        QCOMPARE(mac.back(),
                 std::string(
                     "Never read: Time Machine backups and other users' home folders. Items you clean on a "
                     "drive go to that drive's Trash, with Undo."));
    }

    // Two real drives (one read-only) mounted beside the running system.
    void loopMountedDrives() {
        LoopMount ten("Disk 10", "Disk 10");
        if (ten.skipReason()) QSKIP(ten.skipReason()->c_str());
        LoopMount two("Disk 2", "Disk 2", true);
        if (two.skipReason()) QSKIP(two.skipReason()->c_str());

        const auto rows = DrivePickerContent::rows(LiveMountedVolumes().volumes());
        std::vector<std::string> ours;
        for (const auto& row : rows) {
            QVERIFY2(row.path != "/", "the startup disk is listed");
            if (row.path == ten.mountPoint() || row.path == two.mountPoint()) ours.push_back(row.name);
        }
        QCOMPARE(ours, (std::vector<std::string>{"Disk 2", "Disk 10"}));
        const auto& readOnly = rowNamed(rows, "Disk 2");
        QVERIFY(readOnly.eligible);
        QVERIFY(readOnly.readOnly);
        QVERIFY(readOnly.hasMeter);
        QVERIFY(rowNamed(rows, "Disk 10").eligible);
        QVERIFY(!rowNamed(rows, "Disk 10").readOnly);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DrivePickerContent", velmora::test::DrivePickerContentTests)
#include "DrivePickerContentTests.moc"
