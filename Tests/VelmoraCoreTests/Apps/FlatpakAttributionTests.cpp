// Flatpak applications as application bundles: a walk of a fixture with a
// system and a user installation and a home folder with the applications'
// data folders gives every record its category and owning application, the
// batch passes give the same answers, and the app rollups name each
// application and total its folder ("binary") and its data ("container").
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include <nlohmann/json.hpp>

#include "AppTreeFixture.hpp"
#include "Apps/AppBundleResolver.hpp"
#include "Apps/AppRollupEngine.hpp"
#include "Apps/AppRollupStore.hpp"
#include "Apps/FlatpakDesktopFile.hpp"
#include "Classification/BundleIdAnnotator.hpp"
#include "Classification/CategoryEngine.hpp"
#include "Classification/ScanRecordAnnotator.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

// Maps is installed system-wide and has an exported desktop file. Tiny is a user installation
// without one, so the two cover a name read from a file and a name that falls back to the id.
constexpr const char* kMaps = "org.example.Maps";
constexpr const char* kTiny = "org.example.Tiny";

// Each helper call both creates something on disk and adds the record expected for it, so the tree
// and the table of expectations cannot drift apart. The two scanning tests differ only in when the
// records get their category and owner, and share the checks in expectTable and expectRollups.
class FlatpakAttribution : public ::testing::Test {
protected:
    // The root is resolved first because recorded paths are compared as text and a temporary
    // folder may itself lie behind a link. The rules mix two forms: the system installation is
    // absolute, while "flatpak" is looked up below the data folder home/.local/share and
    // ".var/app" below the home folder. build() needs root_, so it runs last.
    void SetUp() override {
        root_ = fs::canonical(tree_.path()).string();
        PlatformPathRules rules;
        rules.flatpakSystemInstallation = root_ + "/system";
        rules.flatpakUserInstallation = "flatpak";
        rules.flatpakAppDataFolder = ".var/app";
        places_ = FlatpakInstallations::make(rules, root_ + "/home", root_ + "/home/.local/share");
        build();
    }

    // Paths are relative to root_. The size is not kept in the expectation, since the rollup
    // checks take sizes from the scanned records.
    void file(const std::string& path, std::size_t bytes, std::optional<std::string> bundleId,
              std::string category = "Other", std::string source = "") {
        writeFile(root_ + "/" + path, std::string(bytes, 'x'));
        expected_.push_back({path, std::move(category), std::move(bundleId), std::move(source)});
    }
    // Every folder on the way to the files, as the walk records them.
    void folder(const std::string& path, std::optional<std::string> bundleId, std::string category = "Other",
                std::string source = "") {
        // This also creates missing parents without a word, but only the named path is added to
        // the expectations. A parent that has no call of its own would turn up in the scan as an
        // unexpected record.
        fs::create_directories(root_ + "/" + path);
        expected_.push_back({path, std::move(category), std::move(bundleId), std::move(source)});
    }
    // The target is stored as given, relative or absolute, and the expectation describes the link
    // itself and not what it points to.
    void link(const std::string& path, const std::string& target, std::optional<std::string> bundleId,
              std::string category = "Other", std::string source = "") {
        fs::create_symlink(target, root_ + "/" + path);
        expected_.push_back({path, std::move(category), std::move(bundleId), std::move(source)});
    }

    // Covers both installations, a home with data folders and several look-alikes that must stay
    // without an owner. Ownership begins at the folder named by the id and holds for everything
    // below it.
    void build() {
        const std::string maps = "system/app/org.example.Maps";
        const std::string deploy = maps + "/x86_64/stable/abc";
        for (const auto& f :
             {std::string("system"), std::string("system/app"), std::string("system/exports"),
              std::string("system/exports/share"), std::string("system/exports/share/applications")}) {
            folder(f, std::nullopt);
        }
        // The application's own folder already belongs to it, while its parents system and
        // system/app above have no owner.
        folder(maps, kMaps, "Apps", "binary");
        for (const auto& f :
             {maps + "/x86_64", maps + "/x86_64/stable", deploy, deploy + "/files", deploy + "/files/share",
              deploy + "/files/share/flatpak", deploy + "/files/share/flatpak/app",
              deploy + "/files/share/flatpak/app/org.other.Inner"}) {
            folder(f, kMaps, "Apps", "binary");
        }
        // The link is a record of its own and belongs to Maps because of where it lies. What it
        // points to is counted under x86_64/stable.
        link(maps + "/current", "x86_64/stable", kMaps, "Apps", "binary");
        file(deploy + "/files/maps.bin", 9000, kMaps, "Apps", "binary");
        // An installation-like folder inside the application is part of it.
        file(deploy + "/files/share/flatpak/app/org.other.Inner/x", 100, kMaps, "Apps", "binary");
        // Localised names and a later group's Name are other keys.
        file("system/exports/share/applications/org.example.Maps.desktop", 0, std::nullopt);
        // The call above created the file empty and recorded it; this write only replaces its
        // content. With blanks around the equals sign and \s read as a space, the name becomes
        // "Maps by Example", which expectRollups looks for.
        writeFile(root_ + "/system/exports/share/applications/org.example.Maps.desktop",
                  "# exported\n[Desktop Entry]\nName[de]=Karten\nName = Maps\\sby\\sExample\nExec=maps\n"
                  "[Desktop Action new]\nName=New Window\n");
        // A folder without the shape of an id is no application; it is still inside the app folder.
        folder("system/app/tools", std::nullopt, "Apps");
        file("system/app/tools/x", 10, std::nullopt, "Apps");

        const std::string user = "home/.local/share/flatpak";
        for (const auto& f : {std::string("home"), std::string("home/.local"),
                              std::string("home/.local/share"), user, user + "/app"}) {
            folder(f, std::nullopt);
        }
        // No desktop file is exported for Tiny: its name is its id.
        folder(user + "/app/org.example.Tiny", kTiny, "Apps", "binary");
        folder(user + "/app/org.example.Tiny/files", kTiny, "Apps", "binary");
        // A data-folder pattern inside a bundle never takes over.
        folder(user + "/app/org.example.Tiny/files/.var", kTiny, "Apps", "binary");
        folder(user + "/app/org.example.Tiny/files/.var/app", kTiny, "Apps", "binary");
        folder(user + "/app/org.example.Tiny/files/.var/app/org.other.X", kTiny, "Apps", "binary");
        file(user + "/app/org.example.Tiny/files/.var/app/org.other.X/y", 300, kTiny, "Apps", "binary");
        file(user + "/app/org.example.Tiny/files/tiny", 4000, kTiny, "Apps", "binary");

        for (const auto& f : {std::string("home/.var"), std::string("home/.var/app")})
            folder(f, std::nullopt);
        // Data folders keep the category "Other", unlike the installed files, which are "Apps".
        // The source "container" keeps their size apart from the "binary" part of the same
        // application.
        folder("home/.var/app/org.example.Tiny", kTiny, "Other", "container");
        folder("home/.var/app/org.example.Tiny/data", kTiny, "Other", "container");
        folder("home/.var/app/org.example.Tiny/cache", kTiny, "Other", "container");
        folder("home/.var/app/org.example.Tiny/cache/deep", kTiny, "Other", "container");
        // Owner and category are decided separately: the file is a document by its own kind and
        // still belongs to Tiny by its folder.
        file("home/.var/app/org.example.Tiny/data/notes.txt", 2000, kTiny, "Documents", "container");
        file("home/.var/app/org.example.Tiny/cache/deep/blob", 700, kTiny, "Other", "container");
        // The data of an application that is not installed still names it.
        folder("home/.var/app/org.example.Gone", "org.example.Gone", "Other", "container");
        file("home/.var/app/org.example.Gone/f", 50, "org.example.Gone", "Other", "container");
        // The name has no dots and so lacks the shape of an id, which leaves the folder and its
        // file without an owner even directly under .var/app.
        folder("home/.var/app/notanid", std::nullopt);
        file("home/.var/app/notanid/f", 50, std::nullopt);

        // A second home whose ~/.var/app is a link: the walk does not follow
        // it, and the folder it points to names nobody.
        for (const auto& f : {std::string("other"), std::string("other/.var"), std::string("other/elsewhere"),
                              std::string("other/elsewhere/org.example.Tiny")}) {
            folder(f, std::nullopt);
        }
        // The absolute target lies inside the scanned tree, so its file is expected exactly once,
        // under other/elsewhere, and never a second time below the link.
        link("other/.var/app", root_ + "/other/elsewhere", std::nullopt);
        file("other/elsewhere/org.example.Tiny/f", 60, std::nullopt);
    }

    // With a null annotator the walk stores bare records, which the batch passes then have to fill
    // in.
    void scan(std::shared_ptr<const ScanRecordAnnotator> annotator) {
        test::walkTree(store_, "S", root_, std::move(annotator));
    }

    // Returns the scanned records by path, because expectRollups needs their allocated sizes,
    // which depend on the file system and cannot be written down here.
    std::map<std::string, ScanRecord> expectTable() {
        return test::expectEntries(store_, "S", root_, expected_);
    }

    // The expected totals are summed from the scanned records, then compared with what the engine
    // stored. The three applications are Maps, Tiny and Gone, the last known only by its data
    // folder. computeRollups has to run before the rows are read back.
    void expectRollups(const std::map<std::string, ScanRecord>& byPath) {
        const auto expected = test::expectedRollups(expected_, byPath);
        EXPECT_EQ(AppRollupEngine(store_, AppBundleResolver(places_)).computeRollups("S"), 3);
        const std::map<std::string, std::string> names{
            {kMaps, "Maps by Example"}, {kTiny, kTiny}, {"org.example.Gone", "org.example.Gone"}};
        for (const auto& row : AppRollupStore::appRollups(store_, "S")) {
            // at() throws for an id outside the table, so a rollup for org.other.Inner or
            // org.other.X fails the test as well.
            EXPECT_EQ(row.displayName, names.at(row.bundleId));
            EXPECT_EQ(row.totalAllocSize, expected.at(row.bundleId).total) << row.bundleId;
            EXPECT_EQ(row.breakdownJSON, expected.at(row.bundleId).breakdownJSON) << row.bundleId;
        }
        // Fixed floors keep the comparison above from passing with zeros on both sides; maps.bin
        // alone holds 9000 bytes.
        EXPECT_GT(expected.at(kMaps).total, 9000);
        const auto tiny = nlohmann::json::parse(expected.at(kTiny).breakdownJSON);
        // Tiny has exactly a "binary" and a "container" part. The latter holds files of 2000 and
        // 700 bytes, and a missing key would read as 0 and fail the next check.
        EXPECT_EQ(tiny.size(), 2u);
        EXPECT_GT(tiny.value("container", 0), 2000);
    }

    // The database has a folder of its own so that the walk of tree_ never meets it. It is
    // declared before store_, whose initialiser uses it, and is destroyed after it.
    TempDir dbDir_;
    TempDir tree_;
    std::string root_;
    FlatpakInstallations places_;
    std::vector<test::AppTreeEntry> expected_;
    IndexStore store_{dbDir_ / "index.sqlite"};
};

TEST_F(FlatpakAttribution, TheWalkAnnotatesEveryRecord) {
    scan(std::make_shared<ScanRecordAnnotator>(AppBundleResolver(places_)));
    expectRollups(expectTable());
}

// The first pass touches every record, so its count equals the number of records; the second
// counts only those that get an owner, which are the entries with a bundleId.
TEST_F(FlatpakAttribution, TheBatchPassesGiveTheSameAnswers) {
    scan(nullptr);
    EXPECT_EQ(CategoryEngine(store_, 1000, places_).classifyAll("S"),
              ScanRecordStore::recordCount(store_, "S"));
    const auto attributed = std::count_if(expected_.begin(), expected_.end(),
                                          [](const test::AppTreeEntry& e) { return e.bundleId.has_value(); });
    EXPECT_EQ(BundleIdAnnotator(store_, AppBundleResolver(places_), 1000).annotateAll("S"), attributed);
    expectRollups(expectTable());
}

// Without the Linux table the same folders are nobody's.
TEST_F(FlatpakAttribution, TheMacOSTableKnowsNoFlatpakApplication) {
    // The same home and data folders as in SetUp are passed, so the platform table is the only
    // difference.
    const auto none =
        FlatpakInstallations::make(PlatformPathRules::macOS(), root_ + "/home", root_ + "/home/.local/share");
    EXPECT_TRUE(none.installations.empty());
    // The records are made by hand and annotated directly, without a walk or a database. Their
    // paths are ones that give Maps and Tiny under the Linux rules.
    const ScanRecordAnnotator annotator{AppBundleResolver(none)};
    for (const std::string path :
         {"/system/app/org.example.Maps/x86_64", "/home/.var/app/org.example.Tiny/data"}) {
        ScanRecord record;
        record.path = root_ + path;
        annotator.annotate(record);
        EXPECT_EQ(record.bundleId, std::nullopt) << path;
        EXPECT_EQ(record.category, "Other") << path;
    }
}

// Only a plain Name key inside [Desktop Entry] counts, and an empty value is no name. In the third
// case the file holds Tab\there\\, where \t becomes a tab and the doubled backslash a single one.
TEST(FlatpakDesktopFile, TakesTheDefaultNameOfTheDesktopEntry) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"[Desktop Entry]\nName=Maps\n", "Maps"},
        {"[Desktop Entry]\r\nName[fr]=Cartes\r\nName=Maps\r\n", "Maps"},
        {"[Desktop Entry]\nName=Tab\\there\\\\\n", "Tab\there\\"},
        {"Name=Outside\n[Desktop Entry]\nExec=x\n[Other]\nName=Later\n", std::nullopt},
        {"[Desktop Entry]\nName=\n", std::nullopt},
        {"[Desktop Entry]\nNameX=no\n#Name=comment\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(FlatpakDesktopFile::name(text), name) << text;

    TempDir dir;
    // The lone byte E9 is not valid UTF-8. It is replaced by U+FFFD, whose bytes are EF BF BD, so
    // the name stays valid text.
    writeFile(dir / "bad.desktop", "[Desktop Entry]\nName=Caf\xe9\n");
    EXPECT_EQ(FlatpakDesktopFile::readName((dir / "bad.desktop").string()), "Caf\xef\xbf\xbd");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that waits would hang the test. The assertion matters because a pipe that was not
    // created would pass as a missing file.
    ASSERT_EQ(::mkfifo((dir / "fifo.desktop").c_str(), 0600), 0);
    EXPECT_EQ(FlatpakDesktopFile::readName((dir / "fifo.desktop").string()), std::nullopt);
    EXPECT_EQ(FlatpakDesktopFile::readName((dir / "missing.desktop").string()), std::nullopt);
}

}  // namespace
}  // namespace velmora
