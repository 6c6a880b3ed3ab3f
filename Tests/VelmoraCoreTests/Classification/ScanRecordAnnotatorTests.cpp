/*
 * Builds small app bundles in a temporary folder, runs records through the annotator and checks
 * the category and bundle id it writes into them. The id comes from the Info.plist of the
 * innermost enclosing bundle or, outside bundles, from a per-application Library folder's name.
 * What was read is remembered per annotator, which the later tests check for stale answers and for
 * use from several threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AppTreeFixture.hpp"
#include "Classification/ScanRecordAnnotator.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::makeApp;
using test::TempDir;
using test::xmlPlist;

// GoogleTest makes a new object for each test, so every test starts with an empty folder and an
// annotator that has read nothing.
class ScanRecordAnnotatorTest : public ::testing::Test {
protected:
    // rel must be relative: joining an absolute path would replace the temporary root and point
    // outside it.
    std::string at(const std::string& rel) const { return (tree_.path() / rel).string(); }
    // The record starts with wrong values in both fields, so an annotator that skips a field is
    // caught. A row expecting no id would otherwise pass with the field simply left alone.
    ScanRecord annotated(const std::string& path) const {
        ScanRecord r;
        r.path = path;
        r.category = "Stale";
        r.bundleId = "stale.id";
        annotator_.annotate(r);
        return r;
    }
    TempDir tree_;
    ScanRecordAnnotator annotator_;
};

TEST_F(ScanRecordAnnotatorTest, SetsCategoryAndBundleIdOfEveryRecord) {
    makeApp(at("Applications/Notes.app"), xmlPlist({{"CFBundleIdentifier", "com.example.notes"}}));
    makeApp(at("Applications/Xcode.app"), xmlPlist({{"CFBundleIdentifier", "com.apple.dt.Xcode"}}));
    // A bundle inside a bundle: files below it must get the simulator's id and not the one of the
    // enclosing Xcode.app.
    makeApp(at("Applications/Xcode.app/Contents/Developer/Applications/Simulator.app"),
            xmlPlist({{"CFBundleIdentifier", "com.apple.iphonesimulator"}}));
    struct Case {
        std::string path;
        const char* category;
        std::optional<std::string> bundleId;
    };
    // Only the three bundles made above exist on disk; the other rows are judged by their text.
    // The temporary root is part of each path, so it must not contain a rule fragment itself, or
    // the Media, Documents and Other rows would change category. Tool.APP shows that the bundle
    // suffix is matched by case.
    const std::vector<Case> cases{
        {at("Applications/Notes.app"), "Apps", "com.example.notes"},
        {at("Applications/Notes.app/Contents/Resources/intro.mp4"), "Apps", "com.example.notes"},
        {at("Applications/Xcode.app/Contents/Developer/Applications/Simulator.app/Contents/MacOS/Simulator"),
         "Apps", "com.apple.iphonesimulator"},
        {at("Applications/Xcode.app/Contents/MacOS/Xcode"), "Apps", "com.apple.dt.Xcode"},
        // A bundle without Info.plist gives no id, even below a Library folder.
        {at("Applications/Nameless.app/Library/Caches/com.x.y/f"), "Apps", std::nullopt},
        {at("Users/a/Library/Containers/com.example.notes/Data/Library/Caches/x"), "Apps",
         "com.example.notes"},
        {at("Users/a/Library/Caches/com.apple.Safari/Cache.db"), "Apps", "com.apple.Safari"},
        {at("Users/a/Library/Caches/Homebrew/x.tar.gz"), "DevCache", std::nullopt},
        {at("Users/a/Library/Logs/DiagnosticReports/x.ips"), "SystemData", std::nullopt},
        {at("Users/a/Movies/clip.MOV"), "Media", std::nullopt},
        {at("Users/a/Documents/report.pdf"), "Documents", std::nullopt},
        {at("Users/a/Tool.APP/x"), "Other", std::nullopt},
        {at("Users/ä/Library/Caches/com.café.tool/x"), "Apps", "com.café.tool"},
        // A per-application folder named like a bundle is a bundle.
        {at("Users/a/Library/Caches/com.example.app/x"), "Apps", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = annotated(c.path);
        EXPECT_EQ(r.category, c.category) << c.path;
        EXPECT_EQ(r.bundleId, c.bundleId) << c.path;
    }
}

// Each bundle is read once per annotator: later changes to its Info.plist,
// and its appearance after a miss, go unseen.
TEST_F(ScanRecordAnnotatorTest, ReadsEachBundleOnce) {
    const auto notes = at("Applications/Notes.app");
    makeApp(notes, xmlPlist({{"CFBundleIdentifier", "com.example.notes"}}));
    EXPECT_EQ(annotated(notes + "/Contents/MacOS/Notes").bundleId, "com.example.notes");
    makeApp(notes, xmlPlist({{"CFBundleIdentifier", "com.example.changed"}}));
    // The first lookup used a file inside the bundle and this one the bundle itself, so the
    // remembered id belongs to the bundle and not to the path asked for.
    EXPECT_EQ(annotated(notes).bundleId, "com.example.notes");

    const auto later = at("Applications/Later.app");
    EXPECT_EQ(annotated(later + "/x").bundleId, std::nullopt);
    makeApp(later, xmlPlist({{"CFBundleIdentifier", "com.example.later"}}));
    EXPECT_EQ(annotated(later + "/y").bundleId, std::nullopt);
    // A new annotator finds the id, which proves the Info.plist was readable and the miss above
    // came from memory. The helper is not used because it goes through the fixture's annotator.
    ScanRecordAnnotator fresh;
    ScanRecord r;
    r.path = later + "/y";
    fresh.annotate(r);
    EXPECT_EQ(r.bundleId, "com.example.later");
}

TEST_F(ScanRecordAnnotatorTest, ThreadsShareOneAnnotator) {
    for (int i = 0; i < 8; ++i) {
        makeApp(at("Applications/App" + std::to_string(i) + ".app"),
                xmlPlist({{"CFBundleIdentifier", "com.example.app" + std::to_string(i)}}));
    }
    std::vector<std::jthread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 8; ++t) {
        // t is copied because the loop changes it while the thread runs; the rest is shared by
        // reference.
        threads.emplace_back([&, t] {
            for (int k = 0; k < 400; ++k) {
                // Threads at the same k ask for eight different bundles, and each thread comes
                // back to each bundle 50 times. With k = 3 and t = 6 the app is 9 % 8 = 1.
                const int app = (k + t) % 8;
                ScanRecord r;
                r.path = at("Applications/App" + std::to_string(app) + ".app/Contents/f" + std::to_string(k));
                annotator_.annotate(r);
                if (r.bundleId != "com.example.app" + std::to_string(app) || r.category != "Apps") ++wrong;
            }
        });
    }
    // Destroying a jthread joins it, so the count is final only after this line. It also ends the
    // threads before wrong goes away, which happens ahead of the vector because wrong is declared
    // later.
    threads.clear();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace velmora
