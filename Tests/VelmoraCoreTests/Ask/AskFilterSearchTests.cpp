// The filter search over a walked fixture home (the Trash folders and the
// index's own folder left out, sizes checked against du) and over written
// records (system folders, opened rules with a scripted desktop search, the
// top list's ties, limits, missing Date Added, cancellation).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <stop_token>

#include "../Query/QueryFixture.hpp"
#include "Ask/AskFilterCollector.hpp"
#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterLimits.hpp"
#include "Ask/AskFilterParser.hpp"
#include "Ask/AskFilterSQL.hpp"
#include "Ask/AskFilterSearch.hpp"
#include "Ask/AskOpenedMatch.hpp"
#include "Ask/AskRoute.hpp"
#include "AskFilterTestSupport.hpp"
#include "ScanEngine/ScanCoordinator.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::QueryRow;
using Opened = AskFilterCriteria::OpenedRule;

// Decimal, like the sizes in questions: the implicit floor of 100 MB is tested below as
// 100'000'000 bytes, so "over 1 MB" means more than 1'000'000, not 1'048'576.
constexpr std::int64_t megabyte = 1'000'000;

// Keeps the order of the rows, so a comparison with a list of paths checks the sorting as well as
// the membership.
std::vector<std::string> pathsOf(const std::vector<AskFilterRow>& rows) {
    std::vector<std::string> paths;
    for (const auto& row : rows) paths.push_back(row.path);
    return paths;
}

// The criteria of a question as the Ask view builds them from a filters route.
AskFilterCriteria criteriaOf(std::string_view question) {
    // The moment and the calendar are fixed, so a question with a relative date parses the same on
    // whatever day the tests run.
    const auto route = AskRoute::route(question, test::june18(), test::berlinMondays());
    EXPECT_NE(route.filterParse(), nullptr) << question;
    // The check above is not fatal, so a question that is not routed to filters must still return
    // something. It gets criteria without conditions, and the test goes on to fail on its results
    // rather than on a null pointer.
    return route.filterParse() ? AskFilterCriteria(route.filterParse()->chips) : AskFilterCriteria();
}

// ---- A walked home folder ----

class AskFilterWalkedHome : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected paths are built by appending to this string and compared as text with the
        // recorded ones. The resolved form keeps them equal even if the temporary directory is
        // reached through a symbolic link.
        home_ = fs::canonical(dir_.path()).string();
        // All sizes differ, so a list sorted by size has one possible order: a (5), c (4), b (3).
        // The three files in excluded places are larger than these, so one that slipped through
        // would show up at the top of the list and in the totals.
        test::writeFile(home_ + "/Downloads/a.mp4", std::string(5 * megabyte, 'a'));
        test::writeFile(home_ + "/Downloads/b.MOV", std::string(3 * megabyte, 'b'));
        test::writeFile(home_ + "/Downloads/c.txt", std::string(4 * megabyte, 'c'));
        test::writeFile(home_ + "/.local/share/Trash/files/d.mp4", std::string(6 * megabyte, 'd'));
        test::writeFile(home_ + "/Drive/.Trash-1000/files/e.mp4", std::string(7 * megabyte, 'e'));
        test::writeFile(home_ + "/.velmora/x.mp4", std::string(8 * megabyte, 'x'));
        ScanCoordinator coordinator(*store_, 1000, nullptr, ScanWalker::bulk, ScanSkipList{});
        const auto result = coordinator.runScan(scanId, home_, ScanParallelism::parallel(2), false);
        ASSERT_TRUE(result.failures.empty());
        // The Trash and index files are in the scan: the search itself leaves them out.
        std::set<std::string> scanned;
        for (const auto& record : ScanRecordStore::records(*store_, scanId)) scanned.insert(record.path);
        // Without this check the exclusion tests could pass merely because the walk never recorded
        // these files. A fatal failure in SetUp also keeps the test body from running.
        for (const char* name :
             {"/.local/share/Trash/files/d.mp4", "/Drive/.Trash-1000/files/e.mp4", "/.velmora/x.mp4"})
            ASSERT_TRUE(scanned.contains(home_ + name)) << name;
    }

    // Passes home_ along, since folder scopes such as "~/Downloads" and the exclusion of the index
    // folder are worked out from it. Leaving out the reader means that no desktop search is at
    // hand.
    AskFilterResult search(const AskFilterCriteria& criteria, std::int64_t limit = AskFilterLimits::rows,
                           const SpotlightReading* reader = nullptr) {
        return AskFilterSearch::askFilterSearch(*store_, scanId, criteria, limit,
                                                AskFilterLimits::openedChecks, home_, reader);
    }

    // Allocated bytes of the files as du counts them.
    std::int64_t du(const std::vector<std::string>& paths) {
        // -B1 makes du print allocated space in single bytes, and -c adds a grand total as the
        // last line.
        std::vector<std::string> args{"-B1", "-c"};
        args.insert(args.end(), paths.begin(), paths.end());
        const auto run = test::runProgram("/usr/bin/du", args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto lines = test::lines(run.out);
        // The last line starts with the total, and stoll stops at the first character that is not
        // a digit. With no output the result is -1, which no sum of sizes can equal.
        return lines.empty() ? -1 : std::stoll(lines.back());
    }

    // Writes records straight into the walked scan for paths that need not exist on disk, such as
    // system folders a test cannot fill. Logical and allocated size are set to the same value, so
    // the expected order follows from the row alone.
    void addRecords(const std::vector<QueryRow>& rows) {
        std::vector<ScanRecord> records;
        for (const auto& row : rows) {
            ScanRecord r;
            r.scanId = scanId;
            r.path = row.path;
            r.allocSize = r.size = row.allocSize;
            r.isRegularFile = true;
            r.fileResourceIdentifier = {9, 9};
            // The result is dereferenced at once, so a row's modifiedAt text must be in a form the
            // codec can parse.
            r.modifiedAt = *StoredDateCodec::date(row.modifiedAt);
            records.push_back(r);
        }
        ScanRecordStore::write(*store_, records);
    }

    static constexpr const char* scanId = "walked";
    test::TempDir dir_;
    // The index has a directory of its own, so the walk of the home does not meet the database it
    // is writing. It must stay declared before store_, whose initialiser uses it; members are
    // destroyed in reverse order, so the fixture lets go of the store first.
    test::TempDir indexDir_;
    std::shared_ptr<IndexStore> store_ = std::make_shared<IndexStore>(indexDir_ / "index.sqlite");
    std::string home_;
};

TEST_F(AskFilterWalkedHome, VideosOverOneMegabyteLeaveOutTheTrashAndTheIndexFolder) {
    // c.txt is over 1 MB too but is no video, so two files are left: 5 MB and 3 MB.
    const auto result = search(criteriaOf("videos over 1 MB"));
    const std::vector<std::string> expected{home_ + "/Downloads/a.mp4", home_ + "/Downloads/b.MOV"};
    EXPECT_EQ(pathsOf(result.rows), expected);
    EXPECT_EQ(result.matchCount, 2);
    // The total is in allocated bytes, which can exceed the length of the contents, so it is
    // compared with du and not with 8 * megabyte.
    EXPECT_EQ(result.matchBytes, du(expected));
    EXPECT_EQ(result.rows[0].bytes + result.rows[1].bytes, result.matchBytes);
    EXPECT_EQ(result.rows[0].kind, LargeFileKind::video);
    EXPECT_EQ(result.rows[1].kind, LargeFileKind::video);  // LIKE matches the capitals of ".MOV"
    EXPECT_TRUE(result.rows[0].modifiedAt.has_value());
    // No opened rule was asked for, so the row makes no claim about opening and the result carries
    // no opened check at all.
    EXPECT_FALSE(result.rows[0].neverOpened);
    EXPECT_EQ(result.opened, std::nullopt);
    EXPECT_FALSE(result.missingAddedDates);

    // No row or count shows the Trash, the index folder or the text file.
    const auto everything = search(AskFilterCriteria{});
    // Criteria without conditions still apply the exclusions. The text file now appears, between
    // the two videos by size.
    EXPECT_EQ(pathsOf(everything.rows),
              (std::vector<std::string>{home_ + "/Downloads/a.mp4", home_ + "/Downloads/c.txt",
                                        home_ + "/Downloads/b.MOV"}));
    EXPECT_EQ(everything.matchCount, 3);
}

// A hard-linked file is recorded once, under the name the walk met first;
// its other names are kept beside the scan. A folder's search finds the file
// under the name that lies in that folder, whichever name was recorded, and a
// search of the whole scan counts it once.
TEST(AskFilterHardLinks, AFileIsFoundUnderEachOfItsNames) {
    test::TempDir dir;
    test::TempDir indexDir;
    IndexStore store(indexDir / "index.sqlite");
    const std::string home = fs::canonical(dir.path()).string();
    test::writeFile(home + "/Pictures/wallpaper.jpg", std::string(3 * megabyte, 'w'));
    test::writeFile(home + "/Pictures/other.png", std::string(2 * megabyte, 'o'));
    fs::create_directories(home + "/Desktop");
    // Both names now lead to one file. Which of them the walk records depends on the one it meets
    // first, so the checks below must hold either way.
    fs::create_hard_link(home + "/Pictures/wallpaper.jpg", home + "/Desktop/wallpaper-link.jpg");
    ScanCoordinator coordinator(store, 1000, nullptr, ScanWalker::bulk, ScanSkipList{});
    ASSERT_TRUE(coordinator.runScan("links", home, ScanParallelism::parallel(2), false).failures.empty());
    const auto search = [&](std::string_view question) {
        return AskFilterSearch::askFilterSearch(store, "links", criteriaOf(question), AskFilterLimits::rows,
                                                AskFilterLimits::openedChecks, home, nullptr);
    };

    const auto pictures = search("images over 1 MB in Pictures");
    EXPECT_EQ(pathsOf(pictures.rows),
              (std::vector<std::string>{home + "/Pictures/wallpaper.jpg", home + "/Pictures/other.png"}));
    EXPECT_EQ(pictures.matchCount, 2);
    const auto desktop = search("images over 1 MB in Desktop");
    // The photo must be listed under the name inside Desktop. Showing the Pictures name here would
    // give a path outside the folder that was asked for.
    EXPECT_EQ(pathsOf(desktop.rows), std::vector<std::string>{home + "/Desktop/wallpaper-link.jpg"});
    EXPECT_EQ(desktop.matchCount, 1);
    // A lower bound, because allocated space is rounded up to whole blocks: with blocks of 4096
    // bytes, 3'000'000 bytes take 733 blocks, or 3'002'368 bytes.
    EXPECT_GE(desktop.matchBytes, 3 * megabyte);
    // The whole scan: the file once, under its recorded name.
    const auto all = search("images over 1 MB");
    // The photo and other.png. Counting names instead of files would give 3. The paths are left
    // unchecked because either name of the photo may be the recorded one.
    EXPECT_EQ(all.matchCount, 2);
}

TEST_F(AskFilterWalkedHome, SystemFoldersAreNeitherListedNorCountedButRemovableDrivesAre) {
    // The system files are 9 MB each, larger than the videos in the home, so a missed exclusion
    // would change the head of the list. The file on the removable drive is 2 MB and therefore
    // comes last, after b.MOV with 3 MB.
    addRecords({{"/var/lib/x/big.mp4", 9 * megabyte},
                {"/run/user/1000/y/big.mp4", 9 * megabyte},
                {"/run/media/u/disk/z.mp4", 2 * megabyte},
                {"/usr/share/v.mp4", 9 * megabyte},
                {"/etc/w.mp4", 9 * megabyte}});
    const auto result = search(criteriaOf("videos over 1 MB"));
    EXPECT_EQ(pathsOf(result.rows),
              (std::vector<std::string>{home_ + "/Downloads/a.mp4", home_ + "/Downloads/b.MOV",
                                        "/run/media/u/disk/z.mp4"}));
    EXPECT_EQ(result.matchCount, 3);

    // No rows, but the same count and bytes.
    const auto counted = search(criteriaOf("videos over 1 MB"), 0);
    EXPECT_TRUE(counted.rows.empty());
    EXPECT_EQ(counted.matchCount, result.matchCount);
    EXPECT_EQ(counted.matchBytes, result.matchBytes);

    // A folder scope.
    auto downloads = criteriaOf("videos over 1 MB in ~/Downloads");
    EXPECT_EQ(downloads.folder, "~/Downloads");
    const auto scoped = search(downloads);
    EXPECT_EQ(pathsOf(scoped.rows),
              (std::vector<std::string>{home_ + "/Downloads/a.mp4", home_ + "/Downloads/b.MOV"}));
    // Neither the missing "~/" nor the trailing slash may matter: this has to resolve to the same
    // folder as "~/Downloads" above.
    downloads.folder = "Downloads/";  // relative to the home folder
    EXPECT_EQ(search(downloads).matchCount, 2);
    // An absolute folder outside the home. It also shows that the scope works inside the part of
    // /run that the exclusions leave open.
    downloads.folder = "/run/media";
    EXPECT_EQ(pathsOf(search(downloads).rows), std::vector<std::string>{"/run/media/u/disk/z.mp4"});
    EXPECT_FALSE(search(downloads).folderNotInScan);
}

TEST_F(AskFilterWalkedHome, AFolderOutsideTheScanIsSaidToBe) {
    const struct {
        std::string folder;
        bool notInScan;
    } cases[] = {
        {"~/Nonexistent", true},
        {"/nowhere/at/all", true},
        {"~/Downloads", false},  // in the scan, only no file matches
    };
    for (const auto& each : cases) {
        // No file here comes near 100 GB, so the count is 0 for each folder, and the flag alone
        // tells an unknown folder from a known one without matches.
        auto criteria = criteriaOf("videos over 100 GB");
        criteria.folder = each.folder;
        const auto result = search(criteria);
        EXPECT_EQ(result.matchCount, 0) << each.folder;
        EXPECT_EQ(result.folderNotInScan, each.notInScan) << each.folder;
    }
    // Without a folder filter there is nothing to say.
    EXPECT_FALSE(search(criteriaOf("videos over 100 GB")).folderNotInScan);
}

TEST_F(AskFilterWalkedHome, WithoutDesktopSearchEveryCheckedCandidateStaysUnknown) {
    const UnavailableSpotlightReader reader;
    const auto criteria = criteriaOf("never opened videos over 1 MB");
    ASSERT_EQ(criteria.opened, Opened::never());
    // A reader that cannot answer and no reader at all must give the same result.
    for (const SpotlightReading* given :
         {static_cast<const SpotlightReading*>(&reader), static_cast<const SpotlightReading*>(nullptr)}) {
        const auto result = search(criteria, AskFilterLimits::rows, given);
        ASSERT_TRUE(result.opened.has_value());
        EXPECT_EQ(result.opened->candidates, 2);
        EXPECT_EQ(result.opened->checked, 2);
        EXPECT_EQ(result.opened->unknown, 2);
        // Partial means that fewer candidates were checked than exist. Here 2 of 2 were checked,
        // so the check is complete although it learned nothing.
        EXPECT_FALSE(result.opened->isPartial());
        EXPECT_TRUE(result.rows.empty());
        // A file whose opening is unknown is reported as unknown, not as a match. Otherwise a
        // machine without desktop search would call each file never opened.
        EXPECT_EQ(result.matchCount, 0);
        EXPECT_EQ(result.matchBytes, 0);
    }
}

// ---- Written records ----

const std::string home = "/home/tess";

// A desktop search that knows the paths it was given and records each request.
class ScriptedSpotlight : public SpotlightReading {
public:
    std::map<std::string, SpotlightInfo> infos;
    // One entry per call, holding the number of paths asked for, so a test can see both the number
    // and the size of the batches. It is mutable because info() is const.
    mutable std::vector<std::size_t> requests;

    std::map<std::string, SpotlightInfo> info(const std::vector<std::string>& paths) const override {
        requests.push_back(paths.size());
        std::map<std::string, SpotlightInfo> out;
        for (const auto& path : paths) {
            // An unknown path is left out of the answer instead of getting an empty entry, so the
            // search also has to cope with a path that has no information.
            if (const auto found = infos.find(path); found != infos.end()) out.insert(*found);
        }
        return out;
    }
};

// Builds an entry that desktop search holds. Without a date and without a use count it stands for
// a file that was never opened; a use count without a date stands for one opened at an unknown
// time.
SpotlightInfo indexed(std::optional<std::string> lastUsed,
                      std::optional<std::int64_t> useCount = std::nullopt) {
    SpotlightInfo info;
    info.isInStore = true;
    info.contentType = "public.movie";
    info.useCount = useCount;
    if (lastUsed)
        info.lastUsed = std::chrono::system_clock::time_point(test::at(*lastUsed).time_since_epoch());
    return info;
}

class AskFilterRecords : public test::QueryFixture {
protected:
    AskFilterResult search(const AskFilterCriteria& criteria, std::int64_t limit = AskFilterLimits::rows,
                           std::int64_t checks = AskFilterLimits::openedChecks,
                           const SpotlightReading* reader = nullptr, std::stop_token stop = {}) {
        return AskFilterSearch::askFilterSearch(*store, scanId, criteria, limit, checks, home, reader, stop);
    }

    // Sets a size limit directly, without parsing a question, so no implicit floor applies and
    // files of a few bytes can match.
    static AskFilterCriteria minimum(std::int64_t bytes) {
        AskFilterCriteria criteria;
        criteria.minBytes = bytes;
        return criteria;
    }
};

TEST_F(AskFilterRecords, ExcludedPlacesAndDirectoriesAreNeverListedNorCounted) {
    // Several rows are near misses of an excluded folder. A folder is excluded as a text range
    // from its name with "/" up to its name with "0", the next character: "/optical" lies outside
    // "/opt/" to "/opt0" because "i" sorts after "0". "/run/media0" on the other hand is not the
    // drives folder "/run/media/" and stays excluded with the rest of /run.
    insert({{"/System/Library/a.mov", 10},
            {"/Systems/b.mov", 10},
            {"/private/var/vm/swapfile.mov", 10},
            {home + "/Library/Keychains/login.mov", 10},
            {home + "/.velmora/index.mov", 10},
            {"/Volumes/Backup/Backups.backupdb/m/c.mov", 10},
            {"/Volumes/Stick/.Trashes/501/d.mov", 10},
            {home + "/.Trash/e.mov", 10},
            {"/media/tess/Stick/.Trash-1000/files/f.mov", 10},
            {home + "/.local/share/Trash/files/g.mov", 10},
            {"/proc/1/h.mov", 10},
            {"/run/user/1000/i.mov", 10},
            {"/run/media0/j.mov", 10},
            {"/var/lib/docker/k.mov", 10},
            {"/optical/l.mov", 10},
            {home + "/Videos/m.mov", 10},
            {home + "/Videos", 10, std::nullopt, true},
            {home + "/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", 1}});
    const auto result = search(minimum(1));
    // Linux keeps no backup stores, so a folder named as the Mac's is an
    // ordinary folder here, as Large Files lists it.
    EXPECT_EQ(pathsOf(result.rows),
              (std::vector<std::string>{"/Systems/b.mov", "/Volumes/Backup/Backups.backupdb/m/c.mov",
                                        home + "/Videos/m.mov", "/optical/l.mov"}));
    EXPECT_EQ(result.matchCount, 4);
    EXPECT_EQ(result.matchBytes, 40);
}

TEST_F(AskFilterRecords, TheContainerDiskImageIsNotCountedEvenBelowAFullList) {
    // With a limit of 1 the list is full after a.iso, so the disk image could never be a row. It
    // must still be left out of the totals: 50 + 3 = 53 bytes in 2 files, where counting it would
    // give 58 in 3.
    insert({{home + "/a.iso", 50},
            {home + "/Library/Containers/com.docker.docker/Data/vms/0/data/Docker.raw", 5},
            {home + "/b.iso", 3}});
    const auto result = search(minimum(1), 1);
    EXPECT_EQ(pathsOf(result.rows), std::vector<std::string>{home + "/a.iso"});
    EXPECT_EQ(result.matchCount, 2);
    EXPECT_EQ(result.matchBytes, 53);
}

TEST_F(AskFilterRecords, PackagesAreListedWithTheirKindOnlyWithoutAnOpenedRule) {
    insert({{home + "/Pictures/Trip.photoslibrary/originals/x.mov", 40},
            {home + "/Apps/Editor.app/Contents/y", 30},
            {home + "/Movies/z.mov", 20}});
    const auto plain = search(minimum(1));
    ASSERT_EQ(plain.rows.size(), 3u);
    // The kind comes from the package around the file: x.mov is a video by its extension but
    // counts as part of a library.
    EXPECT_EQ(plain.rows[0].kind, LargeFileKind::library);
    EXPECT_EQ(plain.rows[1].kind, LargeFileKind::app);
    EXPECT_EQ(plain.rows[2].kind, LargeFileKind::video);

    ScriptedSpotlight reader;
    // Desktop search calls all three files never opened. If the two in packages are then missing,
    // it is because of the package rule and not because of the reader's answer.
    for (const auto& row : plain.rows) reader.infos[row.path] = indexed(std::nullopt);
    auto never = minimum(1);
    never.opened = Opened::never();
    const auto opened = search(never, AskFilterLimits::rows, AskFilterLimits::openedChecks, &reader);
    EXPECT_EQ(pathsOf(opened.rows), std::vector<std::string>{home + "/Movies/z.mov"});
    EXPECT_TRUE(opened.rows[0].neverOpened);
    // Files in packages are removed before the opened check, so they are not counted as candidates
    // either.
    EXPECT_EQ(opened.opened->candidates, 1);
}

TEST_F(AskFilterRecords, OpenedRulesFollowDesktopSearch) {
    // The sizes fall from row to row, so kept files come back in this order, and a check limited
    // to the largest three covers never, counted and old.
    insert({{home + "/m/never.mov", 70},
            {home + "/m/counted.mov", 60},
            {home + "/m/old.mov", 50},
            {home + "/m/new.mov", 40},
            {home + "/m/system.mov", 30},
            {home + "/m/missing.mov", 20},
            {home + "/m/outside.mov", 10}});
    ScriptedSpotlight reader;
    reader.infos[home + "/m/never.mov"] = indexed(std::nullopt);
    // Used three times but with no date. It is not never opened, and it cannot be placed before or
    // after a date, so no rule below keeps it. It still counts as known, which is why the unknown
    // files number three and not four.
    reader.infos[home + "/m/counted.mov"] = indexed(std::nullopt, 3);
    reader.infos[home + "/m/old.mov"] = indexed("2023-01-10 09:00:00.000");
    reader.infos[home + "/m/new.mov"] = indexed("2025-05-01 09:00:00.000");
    reader.infos[home + "/m/system.mov"] = indexed(std::nullopt);
    // An otherwise complete entry that would pass for never opened. The system file type alone
    // makes its state unknown.
    reader.infos[home + "/m/system.mov"].supportFileTypes = {"MDSystemFile"};
    reader.infos[home + "/m/outside.mov"] = indexed(std::nullopt);
    // The entry is returned, yet it is marked as outside the store, so its empty last use says
    // nothing about the file.
    reader.infos[home + "/m/outside.mov"].isInStore = false;

    const auto d2024 = test::at("2024-01-01 00:00:00.000");
    const auto d2022 = test::at("2022-01-01 00:00:00.000");
    // A rule with just an end asks for files not opened since then, so a never opened file fits
    // it. Once a rule has a start, the file must have been opened at a known time, so never.mov
    // drops out.
    const struct {
        const char* name;
        Opened rule;
        std::vector<std::string> kept;
    } cases[] = {
        {"never", Opened::never(), {"never.mov"}},
        {"end only", Opened::bound({std::nullopt, d2024}), {"never.mov", "old.mov"}},
        {"start only", Opened::bound({d2024, std::nullopt}), {"new.mov"}},
        {"closed", Opened::bound({d2022, d2024}), {"old.mov"}},
    };
    for (const auto& c : cases) {
        auto criteria = minimum(1);
        criteria.opened = c.rule;
        const auto result = search(criteria, AskFilterLimits::rows, AskFilterLimits::openedChecks, &reader);
        std::vector<std::string> expected;
        std::int64_t bytes = 0;
        for (const auto& name : c.kept) expected.push_back(home + "/m/" + name);
        EXPECT_EQ(pathsOf(result.rows), expected) << c.name;
        // The rows are not cut here, so their sum must equal the reported total. Bytes of files
        // that the opened rule rejected would show as a difference.
        for (const auto& row : result.rows) bytes += row.bytes;
        EXPECT_EQ(result.matchCount, static_cast<std::int64_t>(c.kept.size())) << c.name;
        EXPECT_EQ(result.matchBytes, bytes) << c.name;
        ASSERT_TRUE(result.opened.has_value());
        // The system file, the missing record and the one outside the store.
        EXPECT_EQ(*result.opened, (AskFilterResult::OpenedCheck{7, 7, 3})) << c.name;
    }

    // The largest three only: the check is partial.
    auto criteria = minimum(1);
    criteria.opened = Opened::never();
    const auto partial = search(criteria, AskFilterLimits::rows, 3, &reader);
    // never, counted and old are checked and all three are known, so none is unknown. The four
    // smaller files are candidates that were not looked at, which makes the check partial.
    EXPECT_EQ(*partial.opened, (AskFilterResult::OpenedCheck{7, 3, 0}));
    EXPECT_TRUE(partial.opened->isPartial());
    EXPECT_EQ(partial.matchCount, 1);

    // Kept rows carry what desktop search said.
    criteria.opened = Opened::bound({std::nullopt, d2024});
    // never.mov (70) and old.mov (50) both fit the rule. The limit of 1 leaves the larger one as
    // the row.
    const auto rows = search(criteria, 1, AskFilterLimits::openedChecks, &reader);
    ASSERT_EQ(rows.rows.size(), 1u);  // `limit` cuts the rows, not the count
    EXPECT_EQ(rows.matchCount, 2);
    EXPECT_TRUE(rows.rows[0].neverOpened);
    EXPECT_EQ(rows.rows[0].lastOpened, std::nullopt);
    EXPECT_EQ(search(criteria, 5, AskFilterLimits::openedChecks, &reader).rows[1].lastOpened,
              test::at("2023-01-10 09:00:00.000"));
}

TEST_F(AskFilterRecords, DesktopSearchIsAskedInBatchesOfTheLargestCandidates) {
    insertMany(home + "/many", 350, 7, "Media");
    ScriptedSpotlight reader;
    auto criteria = minimum(1);
    criteria.opened = Opened::never();
    // There are 350 candidates but at most 250 may be checked, so the requests are 100, 100 and a
    // last short one of 50. The reader knows none of the paths, so all 250 end up unknown.
    const auto result = search(criteria, AskFilterLimits::rows, 250, &reader);
    EXPECT_EQ(reader.requests, (std::vector<std::size_t>{100, 100, 50}));
    EXPECT_EQ(*result.opened, (AskFilterResult::OpenedCheck{350, 250, 250}));
}

TEST(AskOpenedMatch, DecidesEachRule) {
    const auto d1 = test::at("2024-01-01 00:00:00.000");
    const auto d2 = test::at("2025-01-01 00:00:00.000");
    const auto between = test::at("2024-06-01 00:00:00.000");
    const Opened endOnly = Opened::bound({std::nullopt, d2});
    const Opened startOnly = Opened::bound({d1, std::nullopt});
    // The three values of a match are the time of the last opening, whether the file was never
    // opened and whether its state is unknown. No time with both flags false means opened at an
    // unknown time, which no date range accepts.
    const struct {
        AskOpenedMatch match;
        Opened rule;
        bool matches;
    } cases[] = {
        {{std::nullopt, true, false}, Opened::never(), true},
        {{between, false, false}, Opened::never(), false},
        {{std::nullopt, true, true}, Opened::never(), false},  // unknown never matches
        {{std::nullopt, true, false}, endOnly, true},
        {{std::nullopt, true, false}, startOnly, false},
        {{std::nullopt, true, false}, Opened::bound({d1, d2}), false},
        {{std::nullopt, false, false}, endOnly, false},
        {{between, false, false}, Opened::bound({d1, d2}), true},
        {{d2, false, false}, endOnly, false},   // the end is exclusive
        {{d1, false, false}, startOnly, true},  // the start is inclusive
    };
    // The rows have no names, so a failure reports its index in the table.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].match.matches(cases[i].rule), cases[i].matches) << "case " << i;
    }
}

TEST_F(AskFilterRecords, TheTopListKeepsTheFirstOfEqualSizesAndOrdersByPath) {
    // z and b tie at 5 bytes, and z is written first although b sorts first. With two places z
    // keeps the one it already holds; with three places both fit and the path decides, so b comes
    // before z.
    insert({{home + "/a", 10}, {home + "/z", 5}, {home + "/b", 5}, {home + "/c", 4}});
    const auto two = search(minimum(1), 2);
    EXPECT_EQ(pathsOf(two.rows), (std::vector<std::string>{home + "/a", home + "/z"}));
    EXPECT_EQ(two.matchCount, 4);
    // The totals cover all four files, 10 + 5 + 5 + 4, and not just the two listed.
    EXPECT_EQ(two.matchBytes, 24);
    const auto three = search(minimum(1), 3);
    EXPECT_EQ(pathsOf(three.rows), (std::vector<std::string>{home + "/a", home + "/b", home + "/z"}));

    // A list with no places must accept an offer and stay empty, as a search with limit 0 needs.
    AskFilterCollector none(0);
    none.offer({home + "/a", 1});
    EXPECT_TRUE(none.sorted().empty());
}

TEST_F(AskFilterRecords, DateFilters) {
    insert({test::addedFile(home + "/x.mov", 10, std::nullopt),
            test::addedFile(home + "/y.mov", 20, std::nullopt)});
    QueryRow unknownModified{home + "/old.mov", 30};
    // This date marks an unknown modification time. As plain text it lies before 2030, so the
    // open-ended filter further down would match the file if the marker were not treated apart.
    unknownModified.modifiedAt = "0001-01-01 00:00:00.000";
    insert({unknownModified});
    AskFilterCriteria added = minimum(1);
    added.added = AskDateBound{test::at("2024-01-01 00:00:00.000"), std::nullopt};
    const auto none = search(added);
    EXPECT_EQ(none.matchCount, 0);
    // No record in the scan has a Date Added, so the empty result may come from missing data and
    // not from the filter. The flag lets the answer say so.
    EXPECT_TRUE(none.missingAddedDates);

    // A modified-date filter never matches an unknown modification date.
    AskFilterCriteria modified = minimum(1);
    modified.modified = AskDateBound{std::nullopt, test::at("2030-01-01 00:00:00.000")};
    EXPECT_EQ(pathsOf(search(modified).rows), (std::vector<std::string>{home + "/y.mov", home + "/x.mov"}));

    // With any Date Added in the scan the hint stays off.
    insert({test::addedFile(home + "/z.mov", 5, "2023-05-01 00:00:00.000")});
    // z.mov was added in 2023, before the start in 2024, so the result is still empty. Now the
    // scan does hold a Date Added, so the empty result is a real answer.
    const auto still = search(added);
    EXPECT_EQ(still.matchCount, 0);
    EXPECT_FALSE(still.missingAddedDates);
    added.added = AskDateBound{test::at("2023-01-01 00:00:00.000"), test::at("2023-06-01 00:00:00.000")};
    const auto found = search(added);
    EXPECT_EQ(pathsOf(found.rows), std::vector<std::string>{home + "/z.mov"});
    EXPECT_EQ(found.rows[0].addedAt, test::at("2023-05-01 00:00:00.000"));
}

TEST_F(AskFilterRecords, ACancelledSearchReturnsWhatItCounted) {
    // There must be more rows than one interval between two looks at the stop flag; otherwise the
    // search would finish before it noticed the request.
    insertMany(home + "/many", 1000, 3, "Media");
    std::stop_source stop;
    stop.request_stop();
    const auto result =
        search(minimum(1), AskFilterLimits::rows, AskFilterLimits::openedChecks, nullptr, stop.get_token());
    // The flag is read before the 256th row.
    EXPECT_EQ(result.matchCount, AskFilterSearch::stopCheckRows - 1);
    // 255 rows of 3 bytes were counted before the flag was read: 765 bytes. The totals of a
    // cancelled search stay consistent with each other.
    EXPECT_EQ(result.matchBytes, 3 * (AskFilterSearch::stopCheckRows - 1));

    // An opened check stops before its first batch.
    auto never = minimum(1);
    never.opened = Opened::never();
    ScriptedSpotlight reader;
    const auto opened =
        search(never, AskFilterLimits::rows, AskFilterLimits::openedChecks, &reader, stop.get_token());
    // Nothing was checked although candidates were found, so the check reports itself as partial
    // instead of looking like a complete one without matches.
    EXPECT_EQ(opened.opened->checked, 0);
    EXPECT_TRUE(opened.opened->isPartial());
    EXPECT_TRUE(reader.requests.empty());
}

// "images in Pictures" names no size: the implicit floor of 100 MB hides
// every photo, and the answer counts what it hid. A size the question asks
// for hides nothing it must name.
TEST_F(AskFilterRecords, TheImplicitFloorCountsTheFilesItHid) {
    // Each small file tests one condition of the hidden count: a.jpg and b.jpg are images in the
    // folder and below the floor, c.txt is no image, and d.jpg lies in another folder. That leaves
    // 2, while pano.png passes the floor and is a row.
    insert({{home + "/Pictures/a.jpg", 1'500'000},
            {home + "/Pictures/b.jpg", 2'000'000},
            {home + "/Pictures/c.txt", 2'000'000},
            {home + "/Pictures/pano.png", 150'000'000},
            {home + "/Videos/d.jpg", 1'000'000}});
    const auto floored = criteriaOf("images in Pictures");
    ASSERT_EQ(floored.implicitFloor, std::optional<std::int64_t>(100'000'000));
    const auto result = search(floored);
    EXPECT_EQ(pathsOf(result.rows), std::vector<std::string>{home + "/Pictures/pano.png"});
    EXPECT_EQ(result.hiddenByFloor, std::optional<std::int64_t>(2));

    const auto asked = criteriaOf("images over 1 MB in Pictures");
    EXPECT_FALSE(asked.implicitFloor);
    const auto sized = search(asked);
    // a.jpg, b.jpg and pano.png are over 1 MB. With an asked size there is no floor, so the hidden
    // count is absent and not 0.
    EXPECT_EQ(sized.matchCount, 3);
    EXPECT_FALSE(sized.hiddenByFloor);
}

TEST(AskFilterSQL, ExclusionsOfEachTable) {
    const auto mac = AskFilterSQL::exclusions("/Users/tess", PlatformPathRules::macOS());
    // The numbers fit together: three conditions without arguments come first, then 14 ranges with
    // two arguments each, 3 + 14 = 17 and 2 * 14 = 28. Adding a folder to the table changes both
    // counts.
    EXPECT_EQ(mac.conditions.size(), 17u);
    EXPECT_EQ(mac.arguments.size(), 28u);
    EXPECT_EQ(mac.conditions[3], "NOT (path >= ? AND path < ?)");
    EXPECT_EQ(mac.arguments[0], "/System/");
    // "0" is the character right after "/" in ASCII, so the range from "/System/" up to "/System0"
    // holds just the paths below that folder. A plain text range does this without a pattern
    // match.
    EXPECT_EQ(mac.arguments[1], "/System0");
    EXPECT_EQ(mac.arguments[24], "/Users/tess/.velmora/");
    EXPECT_EQ(mac.arguments[27], "/Users/tess/Library/Keychains0");

    // On Linux the in-Trash conditions are the rules' own, no backup store is
    // tested for, the macOS system stores are not listed, and the ranges are the
    // index folder, the user's key folders and the system folders (among them
    // /var, /srv and /opt, where nothing is reclaimed).
    const auto& linuxRules = PlatformPathRules::system();
    const auto linux = AskFilterSQL::exclusions("/home/tess", linuxRules);
    const auto trash = linuxRules.notInTrashSQL();
    // Fatal, because std::equal below reads as many entries from the conditions as the Trash list
    // has.
    ASSERT_GE(linux.conditions.size(), trash.size());
    EXPECT_TRUE(std::equal(trash.begin(), trash.end(), linux.conditions.begin()));
    EXPECT_EQ(
        std::count(linux.conditions.begin(), linux.conditions.end(), "instr(path, '/Backups.backupdb') = 0"),
        0);
    for (std::size_t i = trash.size(); i < linux.conditions.size(); ++i) {
        EXPECT_EQ(linux.conditions[i], "NOT (path >= ? AND path < ?)");
    }
    // The Trash conditions take no arguments, so all arguments belong to the ranges, two for each.
    // Arguments are bound by position, and one too many or too few would shift the bounds of the
    // ranges after it.
    EXPECT_EQ(linux.arguments.size(), 2 * (linux.conditions.size() - trash.size()));
    EXPECT_EQ(linux.arguments[0], "/home/tess/.velmora/");
    for (const char* keys : {"/home/tess/.ssh/", "/home/tess/.gnupg/", "/home/tess/.local/share/keyrings/"}) {
        EXPECT_EQ(std::count(linux.arguments.begin(), linux.arguments.end(), keys), 1) << keys;
    }
    for (const char* macOnly :
         {"/.Spotlight-V100/", "/.MobileBackups/", "/Volumes/.timemachine/", "/private/var/vm/"}) {
        EXPECT_EQ(std::count(linux.arguments.begin(), linux.arguments.end(), macOnly), 0) << macOnly;
    }
    // /run is covered by two ranges with a gap between them: "/run/" to "/run/media/" and
    // "/run/media0" to "/run0". A path such as "/run/media/u/disk/z.mp4" falls into the gap and
    // stays listed, while "/run/user/1000/i.mov" is in the second range. The four bounds must
    // stand next to each other in this order.
    const std::vector<std::string> run{"/run/", "/run/media/", "/run/media0", "/run0"};
    EXPECT_NE(std::search(linux.arguments.begin(), linux.arguments.end(), run.begin(), run.end()),
              linux.arguments.end());
    EXPECT_EQ(std::count(linux.arguments.begin(), linux.arguments.end(), "/usr/"), 1);
    EXPECT_EQ(std::count(linux.arguments.begin(), linux.arguments.end(), "/var/"), 1);

    const auto& packages = AskFilterSQL::notInsidePackages();
    ASSERT_EQ(packages.size(), 10u);
    // In SQLite's GLOB the star also matches slashes, so one pattern finds a package at any depth.
    // The first pattern of a pair covers what lies inside the package, the second the package path
    // itself.
    EXPECT_EQ(packages[0], "path NOT GLOB '*.photoslibrary/*'");
    EXPECT_EQ(packages[1], "path NOT GLOB '*.photoslibrary'");
    EXPECT_EQ(packages[9], "path NOT GLOB '*.app'");
}

}  // namespace
}  // namespace velmora
