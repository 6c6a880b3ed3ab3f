// Volumes and drives of the application state: which volume the dashboard
// shows, a reading of the drives that lands after a later one, unmounts that stop (or leave alone) a running scan, the mount-table
// diff of the drive monitor, drive scans that are never started, and, as root
// in a private mount namespace, a loop-mounted drive detached during its scan.
#include <sched.h>
#include <sys/mount.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <utility>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/MountTable.hpp"
#include "ScanFixture.hpp"
#include "State/DriveMonitor.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestGate.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Volumes/VolumeEligibility.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// Drives the application state through its volume calls with scripted drives and mount points,
// then once with a real ext4 image on a loop device. The tests before the last build a DriveWorld,
// which waits for the state's first read of the drives, and they check that this read landed
// before they set anything. They then set the workflow, the scanning drive or the mounted list
// directly and look at what the state shows or records. Two fakes replace the system: one lists
// mount points a test can edit, the other can hold a read at a gate so that reads finish out of
// order.
const std::string home = "/home/velmora-user";

// An ext4 volume marked ejectable, with the other fields left at their defaults. The counts are
// taken unchecked, so a test can pass a negative available count or more available than total.
MountedVolume volumeAt(std::string path, std::string name, std::int64_t total, std::int64_t available) {
    MountedVolume volume;
    volume.path = std::move(path);
    volume.name = std::move(name);
    volume.fileSystem = "ext4";
    volume.isEjectable = true;
    volume.totalBytes = total;
    volume.availableBytes = available;
    return volume;
}

// The ejectable mark from volumeAt stays set, so a refusal of this volume cannot be put down to a
// missing mark.
MountedVolume startupDisk() {
    auto volume = volumeAt("/", "root", 1000, 500);
    volume.isRootFileSystem = true;
    return volume;
}

class ListedMounts final : public MountTable {
public:
    // The entries are rebuilt from the points at the time of the call, so editing the list between
    // two calls looks like a mount or unmount. Only the mount point is filled in.
    std::vector<MountInfoEntry> entries() const override {
        std::vector<MountInfoEntry> all;
        for (const auto& point : points) {
            MountInfoEntry entry;
            entry.mountPoint = point;
            all.push_back(entry);
        }
        return all;
    }
    std::optional<std::uint64_t> mountId(const std::string&) const override { return std::nullopt; }
    std::optional<FileSystemSpace> space(const std::string&) const override { return std::nullopt; }
    std::vector<std::string> points;
};

// Drives as a test sets them. A read asked to be held returns the drives of
// the moment it began, once the test opens its gate.
class HeldMountedVolumes final : public MountedVolumeReading {
public:
    // Takes the list and the gate together under the lock, then waits with the lock released.
    // Waiting inside it would block set, holdNext and any other read until the gate opened.
    std::vector<MountedVolume> volumes() const override {
        std::shared_ptr<TestGate> gate;
        std::vector<MountedVolume> seen;
        {
            std::lock_guard lock(mutex_);
            seen = drives_;
            // Taking the gate out of the field makes the hold good for one read: the next one
            // finds null and returns at once.
            gate = std::exchange(held_, nullptr);
        }
        // The copy was made before the wait, so a set() during the wait does not change what this
        // read returns. That is what makes its answer out of date.
        if (gate) gate->pass();
        return seen;
    }
    std::optional<MountedVolume> volume(const std::string&) const override { return std::nullopt; }
    void set(std::vector<MountedVolume> drives) {
        std::lock_guard lock(mutex_);
        drives_ = std::move(drives);
    }
    // The next read waits at the gate returned.
    std::shared_ptr<TestGate> holdNext() {
        std::lock_guard lock(mutex_);
        held_ = std::make_shared<TestGate>();
        return held_;
    }

private:
    mutable std::mutex mutex_;
    // Mutable because the const volumes() uses up the gate. Guarded by mutex_, as is the drive
    // list.
    mutable std::shared_ptr<TestGate> held_;
    std::vector<MountedVolume> drives_;
};

// The order of the members matters: the state is declared after the pool and the store it uses, so
// it is destroyed before them, and the temporary folder goes last.
struct DriveWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;
    bool firstReadLanded = false;

    explicit DriveWorld(std::optional<VolumeCapacity> startup = VolumeCapacity{"Computer", 1000, 400, std::nullopt},
                        std::shared_ptr<const MountedVolumeReading> volumes = std::make_shared<FixedMountedVolumes>()) {
        AppStateEnvironment environment{files.defaults(), home, &pool,
                                        [startup] { return startup; }};
        environment.volumes = std::move(volumes);
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        // The monitor's first read of the (empty) fixed volumes has landed:
        // the read's own signal says so (the list does not change).
        QSignalSpy read(state.get(), &VelmoraAppState::mountedVolumesRead);
        // The result is kept rather than checked here, because a failed QVERIFY only returns from
        // the function it stands in. The test has to check the flag itself to stop.
        firstReadLanded = read.wait(30000);
    }
};

// Gives the message of a failed workflow and nullopt in any other state, so it also serves as the
// "has it failed yet" condition of a wait.
std::optional<std::string> failure(const VelmoraAppState& state) {
    if (const auto* failed = std::get_if<WorkflowState::Failed>(&state.workflow().value())) return failed->message;
    return std::nullopt;
}

}  // namespace

class AppStateDrivesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theShownVolume() {
        const auto stick = volumeAt("/media/velmora-user/Stick", "Stick", 800, 300);
        // Three odd capacities: a total of 0 gives no capacity at all but still a name, 250
        // available of 100 is cut to 100, and -5 is raised to 0.
        auto empty = volumeAt("/media/velmora-user/Empty", "Empty", 0, 10);
        auto overfull = volumeAt("/media/velmora-user/Odd", "Odd", 100, 250);
        auto negative = volumeAt("/media/velmora-user/Neg", "Neg", 100, -5);
        const VolumeCapacity startup{"Computer", 1000, 400, std::nullopt};
        struct Row {
            const char* name;
            std::optional<VolumeCapacity> startup;
            bool running;
            std::optional<MountedVolume> scanning;
            // When set, the row gets one scan "S" with this root and makes it current. A root
            // inside a drive counts for that drive: ".../Gone/photos" is expected to show as
            // "Gone" although nothing is mounted there.
            std::optional<std::string> scanRoot;  // of the current scan
            std::vector<MountedVolume> mounted;
            std::optional<VolumeCapacity> shown;
            std::string shownName;
            bool showsDrive;
        };
        const std::vector<Row> rows{
            {"a drive scan of a drive of 0 bytes", startup, true, empty, std::nullopt, {}, std::nullopt, "Empty", true},
            {"more available than total shows total", startup, true, overfull, std::nullopt, {},
             VolumeCapacity{"Odd", 100, 100, std::nullopt}, "Odd", true},
            {"a negative available count shows 0", startup, true, negative, std::nullopt, {},
             VolumeCapacity{"Neg", 100, 0, std::nullopt}, "Neg", true},
            {"the current scan on a drive not mounted", startup, false, std::nullopt,
             "/media/velmora-user/Gone/photos", {}, std::nullopt, "Gone", true},
            {"the current scan on a mounted drive", startup, false, std::nullopt, "/media/velmora-user/Stick",
             {stick}, VolumeCapacity{"Stick", 800, 300, std::nullopt}, "Stick", true},
            {"the current scan on the start-up disk", startup, false, std::nullopt, home, {stick}, startup, "Computer",
             false},
            {"nothing current and no start-up volume", std::nullopt, false, std::nullopt, std::nullopt, {},
             std::nullopt, "Macintosh HD", false},
            {"a scan of the start-up disk runs", startup, true, std::nullopt, home, {stick}, startup, "Computer",
             false},
        };
        for (const auto& row : rows) {
            DriveWorld world(row.startup);
            QVERIFY(world.firstReadLanded);
            auto& state = *world.state;
            // Set only after the first read has landed; that read brings an empty list, which
            // could otherwise replace the row's drives.
            state.setMountedVolumes(row.mounted);
            if (row.scanRoot) {
                state.setScans({ScanSummary{"S", std::nullopt, {*row.scanRoot}, 1, 1, std::nullopt}});
                state.setCurrentScanId(std::string("S"));
            }
            if (row.running) state.setWorkflow(WorkflowState::running(ScanWorkflowProgress{}));
            state.setScanningDrive(row.scanning);
            QVERIFY2(state.shownVolume() == row.shown, row.name);
            // The macOS words are passed explicitly, so the row with no start-up volume expects
            // "Macintosh HD" on whatever platform the test runs.
            QVERIFY2(state.shownVolumeName(PlatformWords::macOS()) == row.shownName, row.name);
            QVERIFY2(state.showsDrive() == row.showsDrive, row.name);
        }
        // The fallback name on Linux.
        DriveWorld world(std::nullopt);
        // With no start-up capacity given, the "Computer" checked below cannot come from a
        // volume's name; it is the default words' fallback.
        QVERIFY(world.firstReadLanded);
        QCOMPARE(world.state->shownVolumeName(), std::string("Computer"));
    }

    // A scan stops only when the workflow is running and the path equals the scanning drive's path
    // exactly. The sign of a stop is ejectedDuringScan, which holds the drive's name, not its
    // path.
    void unmountsStopOnlyTheRunningScanOfThatDrive() {
        const auto stick = volumeAt("/media/velmora-user/Stick", "Stick", 800, 300);
        struct Row {
            const char* name;
            bool running;
            std::string path;
            bool stops;
        };
        const std::vector<Row> rows{
            {"the scanning drive", true, "/media/velmora-user/Stick", true},
            {"a trailing slash does not match", true, "/media/velmora-user/Stick/", false},
            {"another drive", true, "/media/velmora-user/Other", false},
            {"after the scan ended", false, "/media/velmora-user/Stick", false},
        };
        for (const auto& row : rows) {
            DriveWorld world;
            QVERIFY(world.firstReadLanded);
            auto& state = *world.state;
            // A failed workflow stands for the scan that ended. The scanning drive is still set
            // below in that row, so a matching path alone must not count as an ejection.
            state.setWorkflow(row.running ? WorkflowState::running(ScanWorkflowProgress{})
                                          : WorkflowState::failed("x"));
            state.setScanningDrive(stick);
            state.driveWillUnmount(row.path);
            QVERIFY2(state.ejectedDuringScan == (row.stops ? std::optional<std::string>("Stick") : std::nullopt),
                     row.name);
        }
    }

    // Follows an unmount from the mount list through the monitor to the state. The test keeps its
    // own pointer to the list the monitor was given, edits it, and calls mountsChanged by hand
    // instead of waiting for a system event.
    void theMonitorReportsMountPointsThatWent() {
        DriveWorld world;
        QVERIFY(world.firstReadLanded);
        auto& state = *world.state;
        const auto stick = volumeAt("/media/velmora-user/Stick", "Stick", 800, 300);
        state.setWorkflow(WorkflowState::running(ScanWorkflowProgress{}));
        state.setScanningDrive(stick);
        auto mounts = std::make_shared<ListedMounts>();
        mounts->points = {"/", "/media/velmora-user/Other", "/media/velmora-user/Stick"};
        DriveMonitor monitor(state, false, mounts);
        QSignalSpy reads(&state, &VelmoraAppState::mountedVolumesChanged);
        // Another drive goes: the scan runs on.
        mounts->points = {"/", "/media/velmora-user/Stick"};
        // Here the list loses only "Other", which is not the drive being scanned.
        monitor.mountsChanged();
        QVERIFY(!state.ejectedDuringScan);
        // The scanning drive vanishes with nothing but the unmount.
        mounts->points = {"/"};
        monitor.mountsChanged();
        QCOMPARE(state.ejectedDuringScan, std::optional<std::string>("Stick"));
        // The first list is before, the second after: "/b" is in both and "/d" is new, so only
        // "/a" and "/c" are reported, in the order of the first list.
        QCOMPARE(DriveMonitor::unmounted({"/a", "/b", "/c"}, {"/b", "/d"}), (std::vector<std::string>{"/a", "/c"}));
    }

    // Two drives plugged in one after the other start two reads; the first
    // may land last, and must not take the second drive off the list.
    void aReadingThatLandsLateDoesNotReplaceALaterOne() {
        const auto drives = std::make_shared<HeldMountedVolumes>();
        DriveWorld world(VolumeCapacity{"Computer", 1000, 400, std::nullopt}, drives);
        QVERIFY(world.firstReadLanded);
        const auto stick = volumeAt("/media/velmora-user/Stick", "Stick", 800, 300);
        const auto disk = volumeAt("/media/velmora-user/Disk", "Disk", 900, 100);
        drives->set({stick});
        // Asked for after the first read of the world has landed, so the gate catches the read
        // started on the next line and not that earlier one.
        const auto gate = drives->holdNext();
        world.state->refreshMountedVolumes();
        // The held read must have taken its copy, with the stick alone, before the list changes
        // below. Otherwise it could see both drives and the test would prove nothing.
        QVERIFY(gate->reached());
        // Opens the gate on any way out of the test. A failed check returns early, and a worker
        // still held there would keep the pool's destructor waiting. Declared after the world, it
        // runs before the world is destroyed.
        struct Release {
            TestGate& gate;
            ~Release() { gate.open(); }
        } release{*gate};

        drives->set({stick, disk});
        QSignalSpy read(world.state.get(), &VelmoraAppState::mountedVolumesRead);
        // The hold was used up by the first read, so this one passes straight through and lands
        // first with two drives.
        world.state->refreshMountedVolumes();
        QVERIFY(read.wait(30000));
        QCOMPARE(world.state->mountedVolumes().size(), std::size_t{2});

        gate->open();
        // The late read still announces itself when it lands. Waiting for that signal means the
        // count below is taken after the old list of one drive had its chance to replace the newer
        // two.
        QVERIFY(read.wait(30000));
        QCOMPARE(world.state->mountedVolumes().size(), std::size_t{2});
    }

    void drivesThatAreNeverScanned() {
        auto network = volumeAt("/mnt/share", "share", 100, 50);
        network.fileSystem = "nfs4";
        network.isLocal = false;
        auto backup = volumeAt("/media/velmora-user/Backup", "Backup", 100, 50);
        backup.rootMarkers = {"Backups.backupdb"};
        // Three separate grounds for refusal: the root file system, a network share that is not
        // local, and a drive whose root holds a backup folder.
        for (const auto& volume : {startupDisk(), network, backup}) {
            QVERIFY(VolumeEligibility::refusal(volume).has_value());
            DriveWorld world;
            QVERIFY(world.firstReadLanded);
            // The rule was checked on its own above; this checks that starting a scan obeys it,
            // leaving the workflow idle and creating no scan id.
            world.state->startDriveScan(volume);
            QVERIFY(world.state->workflow().isIdle());
            QVERIFY(!world.state->currentScanId());
        }
    }

    // Last: it moves this process into a mount namespace of its own.
    void aDriveDetachedDuringItsScanStopsIt() {
        if (!runningAsRoot()) QSKIP("needs root to loop-mount a drive in a private mount namespace");
        // A new namespace alone is not enough: its mounts may still be shared with the one it was
        // copied from. Making the whole tree private keeps the mounts below from spreading back.
        // Programs started from here inherit the namespace, so mkfs and mount work inside it.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            QSKIP("cannot enter a private mount namespace here");
        }
        // A /media of this namespace only, so the drive's folder is made there and nowhere else.
        if (::mount("velmora-test", "/media", "tmpfs", 0, nullptr) != 0) QSKIP("cannot mount a tmpfs on /media");
        TempDir images;
        const auto image = images.path() / "drive.img";
        {
            // The stream creates an empty file and closes it at the end of the block; resize_file
            // needs a file that already exists.
            std::ofstream out(image);
        }
        // 64 x 1024 x 1024 is 67,108,864 bytes, enough for the 5000 small files written below.
        std::filesystem::resize_file(image, 64 * 1024 * 1024);
        const auto made = runProgram("/usr/sbin/mkfs.ext4", {"-q", "-L", "VELTEST", image.string()});
        if (made.exitCode != 0) QSKIP("mkfs.ext4 is missing");
        const std::string user = VolumeScanScope::accountName().value_or("root");
        // The drive sits in the account's own folder under /media, with the folder named like the
        // label given to mkfs.
        const std::string mountPoint = "/media/" + user + "/VELTEST";
        std::filesystem::create_directories(mountPoint);

        // One pass has a finished home scan to go back to, the other an empty index. Both mount
        // the same image, so the second finds the first pass's files and writes them again.
        for (const bool withDefault : {true, false}) {
            const auto mounted = runProgram("/usr/bin/mount", {"-o", "loop", image.string(), mountPoint});
            if (mounted.exitCode != 0) QSKIP("loop devices are not available here");
            // 50 folders of 100 files give the scan 5000 files to walk, so that it is still under
            // way when the drive is taken away.
            for (int folder = 0; folder < 50; ++folder) {
                const auto dir = std::filesystem::path(mountPoint) / ("f" + std::to_string(folder));
                std::filesystem::create_directories(dir);
                for (int file = 0; file < 100; ++file) writeFile(dir / std::to_string(file), "x");
            }
            TempHome fixtureHome;
            TempDir data;
            TempDefaults files;
            QThreadPool pool;
            auto store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
            // The scan has to be marked complete as well as written, here five seconds after its
            // creation, to serve as the one the state returns to.
            if (withDefault) {
                const Date created = dateFromUnix(1'800'000'000, 0);
                ScanSummaryStore::writeScanMetadata(*store, "HOME", created, {fixtureHome.path().string()});
                writeRecords(*store, "HOME", fixtureHome.path().string(), 0, 2);
                ScanSummaryStore::markScanComplete(*store, "HOME", created + std::chrono::seconds(5));
            }
            AppStateEnvironment environment{files.defaults(), fixtureHome.path().string(), &pool, {}};
            environment.volumes = std::make_shared<LiveMountedVolumes>();
            // No test code calls the monitor in this test: the state has to notice the unmount by
            // watching the mount table itself.
            environment.watchMounts = true;
            VelmoraAppState state(store, std::move(environment));
            QVERIFY(QTest::qWaitFor([&] {
                const auto& all = state.mountedVolumes();
                return std::any_of(all.begin(), all.end(), [&](const auto& v) { return v.path == mountPoint; });
            }));
            const auto& all = state.mountedVolumes();
            // The wait above has shown that the drive is listed, so the search result can be
            // dereferenced. It is copied because the list may change once the drive goes, and its
            // name is needed afterwards.
            const auto drive = *std::find_if(all.begin(), all.end(), [&](const auto& v) { return v.path == mountPoint; });
            QVERIFY2(!VolumeEligibility::refusal(drive), "the loop drive is eligible");

            bool detached = false;
            // Detaches the drive from inside the scan's own progress signal. The "Starting" detail
            // is passed over so that the scan has moved on first, and after a success later
            // signals do nothing; a failed unmount is tried again at the next signal.
            connect(&state.liveScan(), &LiveScanProgress::detailChanged, this, [&] {
                if (detached || state.liveScan().detail() == "Starting") return;
                // MNT_DETACH takes the mount out of the tree at once even while the scan has files
                // open on it, where a plain unmount would fail as busy.
                detached = ::umount2(mountPoint.c_str(), MNT_DETACH) == 0;
            });
            state.startDriveScan(drive);
            QVERIFY(state.isScanning());
            // Read while the scan runs, so this is the drive scan's own id, to compare with after
            // the stop.
            const auto scanId = state.currentScanId();
            QCOMPARE(state.liveScan().kind(), std::string("Drive scan"));
            QVERIFY(QTest::qWaitFor([&] { return failure(state).has_value(); }, 120000));
            QVERIFY(detached);
            QCOMPARE(failure(state), std::optional<std::string>("Scan stopped: " + drive.name + " was ejected."));
            // After the stop the finished "HOME" scan becomes current again; with none to return
            // to, the stopped drive scan stays current.
            QCOMPARE(state.currentScanId(), withDefault ? std::optional<std::string>("HOME") : scanId);
            // The failure can show before the worker has ended. Waiting for both keeps the scan
            // from running on while the state, the store and the folders of this pass are
            // destroyed.
            QVERIFY(QTest::qWaitFor([&] { return !state.hasScanWorker() && !state.scanningDrive(); }));
            // The handler refers to locals of this pass, so it is cut off before they go out of
            // scope.
            disconnect(&state.liveScan(), nullptr, this, nullptr);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppStateDrives", velmora::test::AppStateDrivesTests)

#include "AppStateDrivesTests.moc"
