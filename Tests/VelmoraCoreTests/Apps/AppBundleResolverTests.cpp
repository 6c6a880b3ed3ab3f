/*
 * Maps a path to the application bundle around it and reads that bundle's identity from its
 * Info.plist. The first test works on path text alone, while the others build small bundles in a
 * temporary folder and resolve them. Reading has three outcomes that callers must keep apart: an
 * identity, no value when there is no property list or no text identifier in it, and an
 * InfoPlistError when the property list is there but can't be read. The last two tests hold the
 * limits on what is opened and how much of it is read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AppTreeFixture.hpp"
#include "Apps/AppBundleResolver.hpp"
#include "Apps/InfoPlist.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::binaryPlist;
using test::makeApp;
using test::TempDir;
using test::xmlPlist;

// None of these paths has to exist. The innermost component ending in exactly ".app" wins, so the
// Simulator path stops at Simulator.app and not at Xcode.app. The ending is case-sensitive,
// "Notes.apps" doesn't match, a component that is just ".app" does, and a trailing slash is
// dropped.
TEST(AppBundleResolver, FindsTheDeepestEnclosingBundle) {
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases{
        {"/Applications/Notes.app", "/Applications/Notes.app"},
        {"/Applications/Notes.app/", "/Applications/Notes.app"},
        {"/Applications/Notes.app/Contents/MacOS/Notes", "/Applications/Notes.app"},
        {"/Applications/Xcode.app/Contents/Developer/Applications/Simulator.app/Contents/MacOS/Simulator",
         "/Applications/Xcode.app/Contents/Developer/Applications/Simulator.app"},
        {"/Applications/Tool.APP/Contents/x", std::nullopt},
        {"/Applications/Notes.apps/x", std::nullopt},
        {"/Users/a/Library/Caches/com.x.y/f", std::nullopt},
        {"/x/.app/y", "/x/.app"},
        {"/Applications/Café.app/Contents/Info.plist", "/Applications/Café.app"},
        {"Notes.app", "Notes.app"},
        {"", std::nullopt},
        {"/", std::nullopt},
    };
    const AppBundleResolver resolver;
    for (const auto& [path, expected] : cases) EXPECT_EQ(resolver.appBundleURL(path), expected) << path;
}

class AppBundleResolverRead : public ::testing::Test {
protected:
    std::string app(const std::string& name) const { return (dir_.path() / name).string(); }
    TempDir dir_;
    AppBundleResolver resolver_;
};

// In the XML bundle the display name wins over the bundle name and its "&amp;" is decoded to "&".
// The binary one has no display name, so its bundle name is used.
TEST_F(AppBundleResolverRead, ReadsXMLAndBinaryPropertyLists) {
    makeApp(app("Notes.app"), xmlPlist({{"CFBundleIdentifier", "com.example.notes"},
                                        {"CFBundleDisplayName", "Notes &amp; Co"},
                                        {"CFBundleName", "NotesName"}}));
    makeApp(app("Binary.app"),
            binaryPlist({{"CFBundleIdentifier", "com.example.binary"}, {"CFBundleName", "Binary Tool"}}));
    EXPECT_EQ(resolver_.resolve(app("Notes.app")),
              (AppBundleInfo{"com.example.notes", "Notes & Co", app("Notes.app")}));
    EXPECT_EQ(resolver_.resolve(app("Binary.app")),
              (AppBundleInfo{"com.example.binary", "Binary Tool", app("Binary.app")}));
}

// The name is taken from the display name, then the bundle name, then the folder name without
// ".app". Only a missing key moves on to the next step: an empty display name is kept as it is.
TEST_F(AppBundleResolverRead, DisplayNameFallsBackToTheBundleName) {
    makeApp(app("Notes.app"),
            xmlPlist({{"CFBundleIdentifier", "com.example.notes"}, {"CFBundleName", "Notes"}}));
    makeApp(app("Plain.app"), xmlPlist({{"CFBundleIdentifier", "com.example.plain"}}));
    makeApp(app("Empty.app"),
            xmlPlist({{"CFBundleIdentifier", "com.example.empty"}, {"CFBundleDisplayName", ""}}));
    EXPECT_EQ(resolver_.resolve(app("Notes.app"))->displayName, "Notes");
    EXPECT_EQ(resolver_.resolve(app("Plain.app"))->displayName, "Plain");
    EXPECT_EQ(resolver_.resolve(app("Empty.app"))->displayName, "");
}

// These count as "not an application" and not as errors: no Info.plist, no identifier, an
// identifier that is a number, a list at the top level, a plain file, and a path that was never
// created.
TEST_F(AppBundleResolverRead, NoIdentityWithoutATextIdentifier) {
    fs::create_directories(app("Missing.app"));
    makeApp(app("NoId.app"), xmlPlist({{"CFBundleName", "NoId"}}));
    makeApp(app("NumberId.app"),
            "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><integer>3</integer></dict></plist>");
    makeApp(app("Array.app"), "<plist version=\"1.0\"><array><string>x</string></array></plist>");
    test::writeFile(app("File.app"), "not a folder");
    for (const char* name :
         {"Missing.app", "NoId.app", "NumberId.app", "Array.app", "File.app", "Gone.app"}) {
        EXPECT_EQ(resolver_.resolve(app(name)), std::nullopt) << name;
    }
}

// The bundle folder may be anyone's: a broken, huge or odd Info.plist is
// reported as unreadable, never followed, never read whole.
TEST_F(AppBundleResolverRead, UnreadableInfoPlistsThrow) {
    makeApp(app("Garbage.app"), "this is not a property list");
    makeApp(app("Empty.app"), "");
    // This property list is well formed and has an identifier, so its size is the only thing that
    // can make it fail.
    std::string big =
        xmlPlist({{"CFBundleIdentifier", "com.example.big"}, {"Padding", std::string(1 << 20, 'x')}});
    makeApp(app("Big.app"), big);
    makeApp(app("Target.app"), xmlPlist({{"CFBundleIdentifier", "com.example.target"}}));
    fs::create_directories(app("Link.app") + "/Contents");
    // The link leads to a perfectly readable property list, so an exception here shows that the
    // link itself is refused.
    fs::create_symlink(app("Target.app") + "/Contents/Info.plist", app("Link.app") + "/Contents/Info.plist");
    fs::create_symlink(app("Target.app"), app("LinkedBundle.app"));
    fs::create_directories(app("Fifo.app") + "/Contents");
    // Opening a pipe for reading normally waits for a writer, and none ever comes. A reader that
    // didn't guard against this would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((app("Fifo.app") + "/Contents/Info.plist").c_str(), 0600), 0);
    fs::create_directories(app("Folder.app") + "/Contents/Info.plist");
    for (const char* name : {"Garbage.app", "Empty.app", "Big.app", "Link.app", "Fifo.app", "Folder.app"}) {
        EXPECT_THROW(resolver_.resolve(app(name)), InfoPlistError) << name;
    }
    // A linked bundle folder is not entered (the kernel reports it as not a
    // folder or as a link, depending on the flags).
    try {
        EXPECT_EQ(resolver_.resolve(app("LinkedBundle.app")), std::nullopt);
    } catch (const InfoPlistError&) {
    }
    // The target reads well when it is reached directly, so the failures above come from the links
    // and not from its content.
    EXPECT_TRUE(resolver_.resolve(app("Target.app")));
}

TEST_F(AppBundleResolverRead, AcceptsAnInfoPlistOfExactlyTheLimit) {
    const std::string head = xmlPlist({{"CFBundleIdentifier", "com.example.edge"}});
    // Line breaks after the closing tag are still valid XML, so they bring the file to the exact
    // limit without changing what it says. The subtraction is unsigned and relies on the head
    // being shorter than the limit.
    std::string padded = head + std::string(InfoPlist::maxBytes - head.size(), '\n');
    ASSERT_EQ(padded.size(), InfoPlist::maxBytes);
    makeApp(app("Edge.app"), padded);
    EXPECT_EQ(resolver_.resolve(app("Edge.app"))->bundleId, "com.example.edge");
    // One more byte goes over: the limit itself is still accepted, and the first size above it
    // throws.
    makeApp(app("Over.app"), padded + "\n");
    EXPECT_THROW(resolver_.resolve(app("Over.app")), InfoPlistError);
}

}  // namespace
}  // namespace velmora
