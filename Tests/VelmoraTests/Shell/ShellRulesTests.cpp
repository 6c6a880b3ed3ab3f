// The main window shell's rules: the sidebar's badge of each section (counts
// below 1 byte, the scan-id rule of the Duplicates and Projects badges, the
// duplicate groups' kept copies, the fixed texts), the volume card's figures
// (rounding of the percentage, an empty volume, a drive that is not
// connected, no volume at all, the Mac's words and this system's), the
// version line's note in its order, the unused bytes of the loaded scan, and
// the shared Trash model's readings.
#include <atomic>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BuildVersion.hpp"
#include "DelayedCallClock.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "OneDiskMounts.hpp"
#include "OwnRead.hpp"
#include "Projects/ProjectCatalog.hpp"
#include "Protection/ProtectionList.hpp"
#include "Shell/ShellRules.hpp"
#include "Shell/SidebarBadges.hpp"
#include "State/AppVersionNote.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "State/VolumeCardFigures.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

DuplicateFile file(const std::string& path, std::int64_t bytes, std::uint64_t id) {
    DuplicateFile f;
    f.path = path;
    f.size = bytes;
    f.allocSize = bytes;
    f.fileID = id;
    f.device = 1;
    return f;
}

// Three single-file copies of 4 KB content, kept "/data/a" by default.
DuplicateGroup group(const std::string& id, const std::string& folder) {
    return DuplicateGroup::make(id, 4000,
                                {DuplicateCopy::make({file(folder + "/a", 4000, 1)}),
                                 DuplicateCopy::make({file(folder + "/b", 4000, 2)}),
                                 DuplicateCopy::make({file(folder + "/c", 4000, 3)})},
                                false);
}

ProjectRecord project(const std::string& root, std::int64_t bytes) {
    ProjectRecord record;
    record.root = root;
    record.phase = ProjectRecord::Phase::ready;
    record.git = ProjectGitState{};
    record.folders = {ProjectBuildFolder{root + "/target", bytes, ProjectBuildFolder::Status::freeable()}};
    return record;
}

TrashSnapshot shellRulesTrashOf(std::int64_t bytes) {
    TrashSnapshot snapshot = TrashSnapshot::empty();
    snapshot.locations = {TrashLocationSummary{{"/home/u/.local/share/Trash/files", "Home", true}, bytes, 1, {}}};
    return snapshot;
}

}  // namespace

class ShellRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badgesOfEverySection() {
        const std::optional<DuplicateSearchResult> none;
        const std::map<std::string, DuplicateChoice> noChoices;
        const std::vector<ProjectRecord> noProjects;
        SidebarBadgeSources empty;
        empty.duplicates = &none;
        empty.duplicateChoices = &noChoices;
        empty.projects = &noProjects;
        // No scan loaded: the cleanup rows stay bare; the fixed texts stay.
        for (int tab = 0; tab <= static_cast<int>(AppTab::support); ++tab) {
            const auto expected = static_cast<AppTab>(tab) == AppTab::agentAccess ? std::optional<std::string>("MCP")
                                                                                   : std::nullopt;
            QCOMPARE(SidebarBadges::tag(static_cast<AppTab>(tab), empty), expected);
        }

        struct Row {
            std::int64_t bytes;
            std::optional<std::string> badge;
        };
        const std::vector<Row> rows{
            {-5, std::nullopt}, {0, std::nullopt}, {1, "1B"}, {999, "999B"}, {1'500'000'000, "1.5GB"}};
        for (const auto& row : rows) {
            QCOMPARE(SidebarBadges::bytesBadge(row.bytes), row.badge);
            for (const AppTab tab : {AppTab::quickClean, AppTab::unused, AppTab::trash}) {
                SidebarBadgeSources sources = empty;
                sources.safeToReclaimBytes = tab == AppTab::quickClean ? row.bytes : 0;
                sources.unusedReclaimableBytes = tab == AppTab::unused ? row.bytes : 0;
                sources.trashBytes = tab == AppTab::trash ? row.bytes : 0;
                QCOMPARE(SidebarBadges::tag(tab, sources), row.badge);
            }
        }
        // The Trash holds bytes before any scan is loaded.
        SidebarBadgeSources trash = empty;
        trash.trashBytes = 2048;
        QCOMPARE(SidebarBadges::tag(AppTab::trash, trash), formatBytesCompact(2048));
        // Ask carries only its glyph, never a byte badge.
        SidebarBadgeSources full = trash;
        full.safeToReclaimBytes = full.unusedReclaimableBytes = 10'000;
        for (const AppTab tab : {AppTab::overview, AppTab::storageMap, AppTab::largeFiles, AppTab::timeRange,
                                 AppTab::ask, AppTab::apps, AppTab::devCaches, AppTab::history, AppTab::support}) {
            QCOMPARE(SidebarBadges::tag(tab, full), std::optional<std::string>());
        }
    }

    void duplicateAndProjectBadgesBelongToTheLoadedScan() {
        DuplicateSearchResult found;
        found.scanId = "A";
        found.groups = {group("g1", "/data"), group("g2", "/more")};
        const std::optional<DuplicateSearchResult> result(found);
        const auto& groups = result->groups;
        const std::int64_t perCopy = groups[0].copies[1].exclusiveBytes();
        QVERIFY(perCopy > 0);
        QCOMPARE(groups[0].defaultKeep(), std::string("/data/a"));
        std::map<std::string, DuplicateChoice> choices;
        const std::vector<ProjectRecord> projects{project("/code/one", 700'000), project("/code/two", 300'000)};
        QCOMPARE(ProjectCatalog::freeableBytes(projects), 1'000'000LL);

        struct Row {
            const char* name;
            std::optional<std::string> current;
            std::optional<std::string> searched;
            bool shown;
        };
        const std::vector<Row> rows{
            {"same scan", "A", "A", true},
            {"another scan", "B", "A", false},
            {"search without a scan, scan loaded", "A", std::nullopt, false},
            {"search of a scan, none loaded", std::nullopt, "A", false},
            {"neither has a scan", std::nullopt, std::nullopt, true},
        };
        for (const auto& row : rows) {
            SidebarBadgeSources sources;
            sources.currentScanId = row.current;
            sources.duplicatesScanId = row.searched;
            sources.duplicates = &result;
            sources.duplicateChoices = &choices;
            sources.projectsScanId = row.searched;
            sources.projects = &projects;
            // Every group keeps its first copy by default: two copies each go.
            QCOMPARE(SidebarBadges::duplicateBytes(sources),
                     row.shown ? std::optional<std::int64_t>(4 * perCopy) : std::nullopt);
            QCOMPARE(SidebarBadges::tag(AppTab::duplicates, sources),
                     row.shown ? std::optional<std::string>(formatBytesCompact(4 * perCopy)) : std::nullopt);
            QCOMPARE(SidebarBadges::tag(AppTab::projects, sources),
                     row.shown ? std::optional<std::string>("1.0MB") : std::nullopt);
        }

        // The user's kept copy counts; a choice of a copy no group has frees every copy.
        SidebarBadgeSources sources;
        sources.currentScanId = sources.duplicatesScanId = "A";
        sources.duplicates = &result;
        sources.duplicateChoices = &choices;
        choices["g1"] = DuplicateChoice{"/data/b", DuplicateMode::trash};
        QCOMPARE(SidebarBadges::duplicateBytes(sources), std::optional<std::int64_t>(4 * perCopy));
        choices["g1"] = DuplicateChoice{"/gone", DuplicateMode::trash};
        QCOMPARE(SidebarBadges::duplicateBytes(sources), std::optional<std::int64_t>(5 * perCopy));

        // Neither a scan nor a result: nothing to free, no badge.
        const std::optional<DuplicateSearchResult> noResult;
        SidebarBadgeSources bare;
        bare.duplicates = &noResult;
        QCOMPARE(SidebarBadges::duplicateBytes(bare), std::optional<std::int64_t>(0));
        QCOMPARE(SidebarBadges::tag(AppTab::duplicates, bare), std::optional<std::string>());
    }

    void volumeCardFigures() {
        const auto capacity = [](std::int64_t total, std::int64_t available,
                                 std::optional<std::int64_t> free = std::nullopt) {
            return std::optional<VolumeCapacity>(VolumeCapacity{"Data", total, available, free});
        };
        struct Row {
            const char* name;
            std::optional<VolumeCapacity> volume;
            std::optional<std::string> drive;
            std::string title;
            std::optional<int> percentage;
            double fraction;
            std::string used;
            std::string free;
            bool notConnected;
        };
        // The percentage is df's Use%: used ÷ (used + available), rounded up;
        // free is the available figure, used the blocks not free.
        const std::vector<Row> rows{
            {"99.5 % rounds up", capacity(1000, 5, 5), std::nullopt, "Data", 100, 1, "995 B", "5 B", false},
            {"99.4 % rounds up", capacity(1000, 6, 6), std::nullopt, "Data", 100, 1, "994 B", "6 B", false},
            {"just past a whole percent", capacity(1000, 989, 989), std::nullopt, "Data", 2, 0.02, "11 B",
             "989 B", false},
            {"half full", capacity(500'000'000'000, 250'000'000'000, 250'000'000'000), std::nullopt, "Data",
             50, 0.5, "250.0 GB", "250.0 GB", false},
            {"total 0", capacity(0, 0, 0), std::nullopt, "Data", 0, 0, "0 B", "0 B", false},
            {"more free than total", capacity(100, 150, 150), std::nullopt, "Data", 0, 0, "0 B", "100 B",
             false},
            // df's rule: 612 bytes reserved for root are neither used nor
            // available; 128 used of the 388 a user can have is 33 % (the
            // used share of the whole disk would say 13 %).
            {"a reserve for root", capacity(1000, 260, 872), std::nullopt, "Data", 33, 0.33, "128 B", "260 B",
             false},
            {"everything reserved", capacity(2000, 0, 0), std::nullopt, "Data", 100, 1,
             ByteUnits::format(2000, " "), "0 B", false},
            // Nothing used and nothing available: df prints "-", the card 0.
            {"nothing a user can have", capacity(1000, 0, 1000), std::nullopt, "Data", 0, 0, "0 B", "0 B",
             false},
            // Without the free blocks the used share is not guessed from the
            // available space: no percentage, the free space alone.
            {"no free figure", capacity(1000, 250), std::nullopt, "Data", std::nullopt, 0, "-", "250 B",
             false},
            {"a drive", capacity(1000, 250, 250), "Stick", "Stick", 75, 0.75, "750 B", "250 B", false},
            {"a drive not connected", std::nullopt, "Stick", "Stick", std::nullopt, 0, "-", "-", true},
            {"no volume", std::nullopt, std::nullopt, "Computer", std::nullopt, 0, "-", "-", false},
        };
        for (const auto& row : rows) {
            const auto figures = VolumeCardFigures::make(row.volume, row.drive);
            QVERIFY2(figures.title == row.title, row.name);
            QVERIFY2(figures.percentage == row.percentage, row.name);
            QVERIFY2(std::abs(figures.usedFraction - row.fraction) < 1e-9, row.name);
            QVERIFY2(figures.usedText == row.used, row.name);
            QVERIFY2(figures.freeText == row.free, row.name);
            QVERIFY2(figures.notConnected == row.notConnected, row.name);
            QVERIFY2(figures.isDrive == row.drive.has_value(), row.name);
        }
        // The figures are df's, and the text says what the reserve is; only the Mac purges space.
        QCOMPARE(VolumeCardFigures::info(),
                 std::string("Used and free match df; blocks reserved for the administrator are neither."));
        QCOMPARE(VolumeCardFigures::info(PlatformWords::macOS()),
                 std::string("Matches Finder. Includes space macOS can purge (caches, snapshots)."));
        QCOMPARE(VolumeCardFigures::make(std::nullopt, std::nullopt, PlatformWords::macOS()).title,
                 std::string("Macintosh HD"));
        QCOMPARE(VolumeCardFigures::make(capacity(10, 5, 5), std::nullopt).help,
                 std::string("Used and free match df; blocks reserved for the administrator are neither."));
        // With a reserve the tooltip says how much, so that the figures add up.
        QCOMPARE(
            VolumeCardFigures::make(capacity(271'000'000'000, 59'000'000'000, 227'000'000'000), std::nullopt)
                .help,
            std::string("Used and free match df; blocks reserved for the administrator are neither. Of "
                        "271.0 GB, 168.0 GB are reserved for the administrator."));
        QCOMPARE(VolumeCardFigures::make(std::nullopt, "Stick").help,
                 std::string("The loaded scan covers the drive Stick. Used and free match df; blocks "
                             "reserved for the administrator are neither."));
    }

    // The card's figures from a disk's statvfs, read as the application
    // reads the start-up volume: used and the percentage are df's.
    void volumeCardFromAStatvfsWithAReserve() {
        const std::int64_t block = 4096;
        FileSystemSpace space;
        space.totalBytes = 66'053'021 * block;
        space.availableBytes = 6'614'425 * block;
        space.freeBytes = 47'583'149 * block;
        const LiveMountedVolumes reader(std::make_shared<OneDisk>(space), std::make_shared<PlainDevices>());
        const auto capacity = reader.capacity("/home/ada");
        QVERIFY(capacity.has_value());
        const auto figures = VolumeCardFigures::make(capacity, std::nullopt);
        // What df -B1 says of these blocks: 270553174016 in all, 75652595712
        // used, 27092684800 available, Use% 74 (the used share of the whole
        // disk would say 28 %, total less available 90 %).
        QCOMPARE(figures.percentage, std::optional<int>(74));
        QCOMPARE(figures.usedText, ByteUnits::format(75'652'595'712, " "));
        QCOMPARE(figures.freeText, ByteUnits::format(27'092'684'800, " "));
        // Through the shell's map, as the QML card receives it.
        QVariantMap map{{QStringLiteral("name"), QStringLiteral("Computer")},
                        {QStringLiteral("totalBytes"), static_cast<double>(space.totalBytes)},
                        {QStringLiteral("availableBytes"), static_cast<double>(space.availableBytes)},
                        {QStringLiteral("freeBytes"), static_cast<double>(*space.freeBytes)}};
        QCOMPARE(ShellRules().volumeCard(map, QString()).value(QStringLiteral("percentage")).toInt(), 74);
        // Without the free figure the share is not guessed: no percentage.
        map.remove(QStringLiteral("freeBytes"));
        QCOMPARE(ShellRules().volumeCard(map, QString()).value(QStringLiteral("percentage")).toInt(), -1);
    }

    void versionNoteInItsOrder() {
        using Kind = AppUpdatePhase::Kind;
        struct Row {
            bool available;
            Kind kind;
            bool asked;
            bool hovering;
            std::optional<AppVersionNote> note;
        };
        const AppVersionNote checking{"Checking", "fg2"};
        const AppVersionNote failed{"Could not check", "warnText"};
        const AppVersionNote upToDate{"Up to date", "okText"};
        const AppVersionNote check{"Check for updates", "accentText"};
        const std::vector<Row> rows{
            // Without updates nothing shows, whatever happens.
            {false, Kind::checking, true, true, std::nullopt},
            {false, Kind::idle, false, true, std::nullopt},
            // A check runs: shown whoever started it, pointer or not.
            {true, Kind::checking, false, false, checking},
            {true, Kind::checking, true, true, checking},
            // Outcomes only after the user's own click.
            {true, Kind::failed, true, true, failed},
            {true, Kind::failed, true, false, failed},
            {true, Kind::failed, false, true, check},
            {true, Kind::upToDate, true, true, upToDate},
            {true, Kind::upToDate, false, false, std::nullopt},
            // An update that is ready is shown by the update row, not here.
            {true, Kind::ready, true, true, check},
            {true, Kind::idle, false, true, check},
            {true, Kind::idle, false, false, std::nullopt},
        };
        for (const auto& row : rows) {
            AppUpdatePhase phase;
            phase.kind = row.kind;
            QCOMPARE(AppVersionNote::note(row.available, phase, row.asked, row.hovering), row.note);
        }
        QCOMPARE(AppVersionNote::version(""), std::string("dev"));
        QCOMPARE(AppVersionNote::version("1.4.2"), std::string("1.4.2"));
        QCOMPARE(AppVersionNote::version(), std::string(BuildVersion::text));
    }

    void unusedBytesBelongToTheLoadedScan() {
        TempDir dir;
        TempDefaults files;
        QThreadPool pool;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        AppStateEnvironment environment{files.defaults(), "/home/velmora-user", &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(store, std::move(environment));
        state.setUnusedItems({plainItem(UnusedKind::neverOpenedDownload, "/home/velmora-user/Downloads/a.zip", 3000),
                              plainItem(UnusedKind::neverOpenedDownload, "/home/velmora-user/Downloads/b.zip", 2000)});
        // No run and no scan: two absent ids are equal.
        QCOMPARE(state.unusedReclaimableBytes(), 5000LL);
        state.setCurrentScanId("A");
        QCOMPARE(state.unusedReclaimableBytes(), 0LL);
        UnusedRunSummary run;
        run.scanId = "A";
        state.setUnusedRun(run);
        QCOMPARE(state.unusedReclaimableBytes(), 5000LL);
        run.scanId = "B";
        state.setUnusedRun(run);
        QCOMPARE(state.unusedReclaimableBytes(), 0LL);
        run.scanId = "A";
        state.setUnusedRun(run);

        // A protected item leaves the total; a worktree the user keeps still
        // counts, since the total reads no kept set.
        auto items = state.unusedItems();
        items.push_back(worktreeItem(WorktreeDetail::Role::worktree, "/home/velmora-user/code/app",
                                     "/home/velmora-user/code/app-wt", 700));
        state.setUnusedItems(items);
        UnusedStore::keepUnused(*store, "/home/velmora-user/code/app", "/home/velmora-user/code/app-wt",
                                fixtureDay());
        QCOMPARE(ownRead([&] { return UnusedStore::keptUnused(*store); }).size(), std::size_t(1));
        QCOMPARE(state.unusedReclaimableBytes(), 5700LL);
        ProtectionList list;
        list.add("/home/velmora-user/Downloads/a.zip", ProtectionKind::protected_, fixtureDay(), "/home/velmora-user");
        state.protection().store().save(list);
        state.protection().reload();
        QCOMPARE(state.unusedReclaimableBytes(), 2700LL);
        pool.waitForDone();
    }

    void trashModelPublishesOnlyItsNewestReading() {
        TempDir dir;
        QThreadPool pool;
        TestClock clock;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        std::atomic<int> reads = 0;
        std::atomic<std::int64_t> nextBytes = 100;
        TrashModelServices services;
        services.pool = &pool;
        services.schedule = clock.schedule();
        services.read = [&](IndexStore&, const TrashInventory::PartialReport&) {
            ++reads;
            return TrashReading{shellRulesTrashOf(nextBytes), {}};
        };
        TrashModel trash(services);
        // Nothing to schedule before a first reading.
        trash.scheduleRefresh(0.8);
        clock.advance(std::chrono::seconds(1));
        QCOMPARE(reads.load(), 0);

        // Two readings in a row: the older one's result is dropped.
        pool.setMaxThreadCount(1);
        bool firstDone = false;
        bool secondDone = false;
        trash.refresh(store, [&] { firstDone = true; });
        nextBytes = 200;
        trash.refresh(store, [&] { secondDone = true; });
        QVERIFY(trash.isLoading());
        QVERIFY(QTest::qWaitFor([&] { return firstDone && secondDone; }, 10000));
        QCOMPARE(trash.snapshot().totalBytes(), 200LL);
        QVERIFY(!trash.isLoading() && trash.hasLoaded());

        // Delayed readings in a row make one, counted from the last call.
        reads = 0;
        trash.scheduleRefresh(0.8);
        clock.advance(std::chrono::milliseconds(500));
        trash.scheduleRefresh(0.8);
        clock.advance(std::chrono::milliseconds(700));
        QCOMPARE(reads.load(), 0);
        clock.advance(std::chrono::milliseconds(100));
        QVERIFY(QTest::qWaitFor([&] { return reads.load() == 1; }, 10000));
        pool.waitForDone();
        QTest::qWait(0);
        QCOMPARE(reads.load(), 1);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ShellRules", velmora::test::ShellRulesTests)

#include "ShellRulesTests.moc"
