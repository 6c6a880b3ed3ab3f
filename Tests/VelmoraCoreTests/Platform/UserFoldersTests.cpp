// The user's folders as xdg-user-dir reads user-dirs.dirs: the entries of a
// desktop in another language, the lines a shell would not give as written,
// and the English defaults where the file says nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Platform/UserFolders.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using Entries = std::map<std::string, std::string>;

// Each line of a user-dirs.dirs file alone, and what it gives.
TEST(UserFolders, EachLineIsReadAsTheShellGivesIt) {
    const std::string home = "/home/me";
    struct Case {
        std::string line;
        Entries entries;
    };
    const std::vector<Case> cases{
        {R"(XDG_DOCUMENTS_DIR="$HOME/Dokumente")", {{"DOCUMENTS", "/home/me/Dokumente"}}},
        {R"(XDG_PICTURES_DIR="${HOME}/Bilder/")", {{"PICTURES", "/home/me/Bilder"}}},
        {R"(   XDG_MUSIC_DIR="/srv/Musik"   # shared)", {{"MUSIC", "/srv/Musik"}}},
        {R"(XDG_DESKTOP_DIR="$HOME")", {{"DESKTOP", "/home/me"}}},
        {R"(XDG_DESKTOP_DIR="$HOME/")", {{"DESKTOP", "/home/me"}}},
        {R"(XDG_VIDEOS_DIR="$HOME/Mes \"Vidéos\"")", {{"VIDEOS", "/home/me/Mes \"Vidéos\""}}},
        {R"(XDG_PROJECTS_DIR="$HOME/./Code/../Projekte")", {{"PROJECTS", "/home/me/Projekte"}}},
        {R"(XDG_TEMPLATES_DIR="$HOME/Vorlagen" )", {{"TEMPLATES", "/home/me/Vorlagen"}}},
        // Unquoted and single-quoted values, and parts joined into one word,
        // as the shell gives them.
        {R"(XDG_MUSIC_DIR=$HOME/a/b/Music)", {{"MUSIC", "/home/me/a/b/Music"}}},
        {R"(XDG_MUSIC_DIR=${HOME}/Musik/)", {{"MUSIC", "/home/me/Musik"}}},
        {R"(XDG_MUSIC_DIR=/srv/Musik # shared)", {{"MUSIC", "/srv/Musik"}}},
        {R"(XDG_MUSIC_DIR=~/Musik)", {{"MUSIC", "/home/me/Musik"}}},
        {R"(XDG_MUSIC_DIR=$HOME/My\ Music)", {{"MUSIC", "/home/me/My Music"}}},
        {R"(XDG_MUSIC_DIR="$HOME"/'Meine Musik')", {{"MUSIC", "/home/me/Meine Musik"}}},
        {R"(XDG_MUSIC_DIR='/srv/$Musik')", {{"MUSIC", "/srv/$Musik"}}},
        // Comments, blank lines and what is no entry.
        {R"(# XDG_DOCUMENTS_DIR="$HOME/Docs")", {}},
        {"", {}},
        {R"(export XDG_DOCUMENTS_DIR="$HOME/Docs")", {}},
        {R"(XDG_DOCUMENTS="$HOME/Docs")", {}},
        {R"(XDG__DIR="$HOME/Docs")", {}},
        // Values a shell would expand further or read otherwise, and
        // folders that are neither in the home folder nor absolute.
        {R"(XDG_DOCUMENTS_DIR = "$HOME/Docs")", {}},
        {R"(XDG_DOCUMENTS_DIR=$HOME/My Docs)", {}},
        {R"(XDG_DOCUMENTS_DIR=$HOME/Docs; true)", {}},
        {R"(XDG_DOCUMENTS_DIR='$HOME/Docs')", {}},
        {R"(XDG_DOCUMENTS_DIR=$HOME/'Docs)", {}},
        {R"(XDG_DOCUMENTS_DIR=$(echo /srv))", {}},
        {R"(XDG_DOCUMENTS_DIR="$HOME/$USER")", {}},
        {R"(XDG_DOCUMENTS_DIR="$HOMEWORK/Docs")", {}},
        {R"(XDG_DOCUMENTS_DIR="`id`")", {}},
        {R"(XDG_DOCUMENTS_DIR="Docs")", {}},
        {R"(XDG_DOCUMENTS_DIR="$HOME/Docs)", {}},
        {R"(XDG_DOCUMENTS_DIR="$HOME/Docs" extra)", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(UserFolders::entries(c.line, home), c.entries) << c.line;
}

// A German desktop's file: its folders, the last entry of a name counting,
// the English default of each standard name it leaves out, ~/Videos,
// ~/Templates and ~/Public always; the home folder itself is no user folder.
TEST(UserFolders, TheFileNamesTheFoldersAndTheDefaultsFillTheRest) {
    const std::string text =
        "# This file is written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
        "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n"
        "XDG_DOWNLOAD_DIR=\"not a folder\"\n";
    std::vector<std::string> asked;
    const auto read = [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        return text;
    };
    EXPECT_EQ(UserFolders::of("/home/me/", "/home/me/.config/", read),
              (std::vector<std::string>{"/home/me/Bilder", "/home/me/Dokumente", "/home/me/Downloads",
                                        "/home/me/Music", "/home/me/Public", "/home/me/Templates",
                                        "/home/me/Videos"}));
    EXPECT_EQ(asked, std::vector<std::string>{"/home/me/.config/user-dirs.dirs"});

    // No file, or one that names nothing: the English defaults.
    const std::vector<std::string> english{"/home/me/Desktop",   "/home/me/Documents", "/home/me/Downloads",
                                           "/home/me/Music",     "/home/me/Pictures",  "/home/me/Public",
                                           "/home/me/Templates", "/home/me/Videos"};
    EXPECT_EQ(UserFolders::of("/home/me", "/c", [](const std::string&) { return std::nullopt; }), english);
    EXPECT_EQ(
        UserFolders::of("/home/me", "/c", [](const std::string&) { return std::string("\x01\xff garbage"); }),
        english);
}

// The live reader takes the file from $XDG_CONFIG_HOME, else ~/.config.
TEST(UserFolders, TheSystemReaderFollowsTheConfigHome) {
    test::TempDir dir;
    const std::string home = dir.path().string();
    test::writeFile(dir / ".config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    test::writeFile(dir / "elsewhere/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Muziek\"\n");
    const auto has = [](const std::vector<std::string>& folders, const std::string& folder) {
        return std::find(folders.begin(), folders.end(), folder) != folders.end();
    };
    {
        test::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
        const auto folders = UserFolders::system(home);
        EXPECT_TRUE(has(folders, home + "/Musik"));
        EXPECT_FALSE(has(folders, home + "/Music"));
    }
    {
        test::ScopedEnv config("XDG_CONFIG_HOME", (dir / "elsewhere").string());
        EXPECT_TRUE(has(UserFolders::system(home), home + "/Muziek"));
    }
    {
        test::ScopedEnv config("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_TRUE(has(UserFolders::system(home), home + "/Musik"));
    }
}

}  // namespace
}  // namespace velmora
