#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Action/ReclaimRunner.hpp"
#include "Duplicates/ResolvedFolders.hpp"
#include "TestSupport.hpp"

using namespace velmora;
namespace fs = std::filesystem;

TEST(ResolvedFolders, AnswersAsResolvedPathDoesForEveryKindOfFolder) {
    test::TempDir dir;
    const std::string root = fs::canonical(dir.path()).string();
    fs::create_directories(root + "/real/inner/deep");
    fs::create_directories(root + "/other");
    fs::create_directory_symlink(root + "/real", root + "/absolute");
    fs::create_directory_symlink("../real/inner", root + "/other/relative");
    fs::create_directory_symlink(root + "/absolute", root + "/chain");
    fs::create_directory_symlink(root + "/nowhere", root + "/dangling");
    test::writeFile(root + "/real/inner/deep/f", "x");
    fs::create_symlink(root + "/real/inner/deep/f", root + "/real/named-link");
    fs::create_directory(root + "/real/.hidden");

    const char* paths[] = {
        "/real/inner/deep/f",      // no link on the way
        "/absolute/inner/deep/f",  // a folder that is an absolute link
        "/other/relative/deep/f",  // a relative link that climbs
        "/chain/inner/f",          // a link to a link
        "/dangling/f",             // a link to nothing
        "/real/missing/f",         // a folder that does not exist
        "/real/missing/below/f",   // nor its parent
        "/real/inner/../inner/f",  // a climbing name
        "/other/relative/../inner/f",  // a climbing name after a link
        "/real/./inner/f",         // a name that stays
        "/real//inner/f",          // an empty name
        "/real/named-link",        // a file's own name is never resolved
        "/real/.hidden/f",
    };
    ResolvedFolders folders;
    for (const char* relative : paths) {
        const std::string path = root + relative;
        const auto slash = path.rfind('/');
        const std::string folder = ReclaimRunner::resolvedPath(path.substr(0, slash));
        EXPECT_EQ(folders.path(path), folder + path.substr(slash)) << relative;
    }
    // ".." climbs from where the link leads, not from where its name is.
    EXPECT_EQ(ResolvedFolders().path(root + "/other/relative/../inner/f"), root + "/real/inner/f");
    // The answers are remembered per folder: a second pass agrees though the tree moved.
    fs::rename(root + "/real/inner", root + "/real/moved");
    EXPECT_EQ(folders.path(root + "/absolute/inner/deep/f"), root + "/real/inner/deep/f");
    EXPECT_EQ(ResolvedFolders().path("/f"), "/f");
}

TEST(ResolvedFolders, AskAResolverHandedInOncePerFolder) {
    std::map<std::string, int> asked;
    ResolvedFolders folders([&](const std::string& path) {
        ++asked[path];
        return path == "/a/link" ? std::string("/b") : path;
    });
    EXPECT_EQ(folders.path("/a/link/x"), "/b/x");
    EXPECT_EQ(folders.path("/a/link/y"), "/b/y");
    EXPECT_EQ(folders.path("/a/plain/x"), "/a/plain/x");
    EXPECT_EQ(folders.path("/top"), "/top");
    EXPECT_EQ(asked, (std::map<std::string, int>{{"/a/link", 1}, {"/a/plain", 1}, {"/top", 1}}));
}
