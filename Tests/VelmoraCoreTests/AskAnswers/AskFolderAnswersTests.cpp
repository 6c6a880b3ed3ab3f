// The answers to questions that name a folder by a word: on Linux the user's
// own folders as user-dirs.dirs names them, the XDG cache folder for
// "caches", and one sentence for a folder only a Mac has.
#include <gtest/gtest.h>

#include <memory>

#include "Ask/AskRoute.hpp"
#include "AskAnswers/BuiltInAnswerEngine.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

// system_clock may tick finer than a microsecond, and chrono won't convert to a coarser
// whole-number tick by itself, so the cast is spelled out.
Date folderQuestionNow() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

// A scanned temporary home whose desktop folders have German names.
class AskFolderAnswers : public ::testing::Test {
protected:
    static constexpr const char* scanId = "SCAN-1";
    test::TempHome home;
    // Both variables are overridden for the whole test, so a value in the shell that runs it can't
    // decide which user-dirs.dirs or cache folder is used. With no value given, the defaults under
    // the home folder's .config and .cache apply.
    test::ScopedEnv config{"XDG_CONFIG_HOME", std::nullopt};
    test::ScopedEnv cache{"XDG_CACHE_HOME", std::nullopt};
    // Declared after home because member initialisers run in declaration order. The scan and the
    // queries both take this resolved path, so their prefixes agree even if the temporary folder
    // lies behind a symlink.
    std::string root = test::realPath(home.path());
    test::TempDir indexDir;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(indexDir / "index.sqlite");
    Calendar calendar{"UTC", 2};

    void SetUp() override {
        test::writeFile(home.path() / ".config/user-dirs.dirs",
                        "# written by xdg-user-dirs-update\n"
                        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                        "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                        "XDG_MUSIC_DIR=\"$HOME/Musik\"\n"
                        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                        "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n");
        // One small file puts each folder into the scan. Documents, Music and Movies are not
        // created, and the macOS expectations below depend on that.
        for (const char* folder : {"Dokumente", "Downloads", "Musik", "Bilder", "Videos", ".cache/pip"})
            test::writeFile(home.path() / folder / "file.bin", std::string(4096, 'x'));
        // The scan comes last because it can record only what is already on disk.
        test::workflowScan(*store, scanId, root);
    }

    // What the user reads: the built-in answer's title and notices, or the
    // filter search's chips.
    std::string shown(const std::string& question, const AskFolders& folders) const {
        const AskRoute route = AskRoute::route(question, folderQuestionNow(), calendar, folders);
        std::string text;
        if (const auto* intent = route.builtInIntent()) {
            const BuiltInAnswer answer =
                BuiltInAnswerEngine(IndexQuery(store, scanId, root), folderQuestionNow(), calendar, true)
                    .answer(*intent);
            text = answer.title;
            // Only notices add text. Stats, file lists and verdicts leave no trace, so an expected
            // string without " | " after a title also says that the answer carried no notice.
            for (const auto& block : answer.blocks)
                if (const auto* notice = block.as<AnswerNotice>())
                    text += " | " + AnswerNotices::text(*notice);
        } else if (const auto* parse = route.filterParse()) {
            // Chips are joined in order, with the separator left out before the first: "Over 1 GB"
            // and "In Library" give "Over 1 GB | In Library". A route of neither form leaves the
            // text empty and fails the comparison.
            for (const auto& chip : parse->chips)
                text += (text.empty() ? "" : " | ") + chip.label(calendar, "en_US");
        }
        return text;
    }
};

// These repeat the notices' wording exactly, so a change to that wording has to be made here too.
const std::string noSuchFolder = "This computer has no such folder; only a Mac has one.";
const std::string nothing = "Nothing matches.";
const std::string notScanned = "This path is not in the scan.";

// The same scan answers both columns. The Mac paths are missing from it, so that column shows the
// right path followed by a notice, while a filter search shows just its chips. A size limit in the
// question replaces the default one: "Over 1 GB" instead of "Over 100 MB".
TEST_F(AskFolderAnswers, NamedFoldersAreThisSystemsOrSaySoInOneSentence) {
    const struct {
        std::string question;
        std::string linux;
        std::string mac;
    } cases[] = {
        {"what's in my documents folder", "Largest in ~/Dokumente", "Largest in ~/Documents | " + nothing},
        {"what's in my music folder", "Largest in ~/Musik", "Largest in ~/Music | " + nothing},
        {"what's in my movies folder", "Largest in ~/Videos", "Largest in ~/Movies | " + nothing},
        {"what's in my caches folder", "Over 100 MB | In .cache", "Over 100 MB | In Caches"},
        {"is the caches folder safe to delete", "~/.cache", "~/Library/Caches | " + notScanned},
        {"videos in documents", "Over 100 MB | Videos | In Dokumente", "Over 100 MB | Videos | In Documents"},
        {"what's in the library folder", "No Library folder | " + noSuchFolder,
         "Largest in ~/Library | " + nothing},
        {"is application support safe to delete", "No Application Support folder | " + noSuchFolder,
         "~/Library/Application Support | " + notScanned},
        {"what's in the applications folder", "No Applications folder | " + noSuchFolder,
         "Largest in /Applications | " + nothing},
        {"what's in my developer folder", "No Developer folder | " + noSuchFolder,
         "Largest in ~/Library/Developer | " + nothing},
        {"can i delete deriveddata", "No DerivedData folder | " + noSuchFolder,
         "~/Library/Developer/Xcode/DerivedData | " + notScanned},
        {"pdfs in icloud drive", "No iCloud Drive folder | " + noSuchFolder,
         "Over 100 MB | PDFs | In iCloud Drive"},
        {"files over 1 GB in my library folder", "No Library folder | " + noSuchFolder,
         "Over 1 GB | In Library"},
    };
    // Read after SetUp, when user-dirs.dirs and the environment are in place.
    const AskFolders linux = AskFolders::system();
    for (const auto& c : cases) {
        EXPECT_EQ(shown(c.question, linux), c.linux) << c.question;
        EXPECT_EQ(shown(c.question, AskFolders::macOS()), c.mac) << c.question;
    }
}

// An absolute value is used even if the scan lacks it, and is shown in full when it lies outside
// the home folder. A relative or empty value falls back to ~/.cache, which was scanned and so
// brings no notice.
TEST_F(AskFolderAnswers, CachesAreAnAbsoluteXDGCacheHomeOnly) {
    const test::TempDir elsewhere;
    const std::string outside = test::realPath(elsewhere.path());
    const struct {
        std::optional<std::string> value;
        std::string shown;
    } cases[] = {
        {root + "/.local/cache", "~/.local/cache | " + notScanned},
        {outside, outside + " | " + notScanned},
        {"relative/cache", "~/.cache"},
        {"", "~/.cache"},
    };
    for (const auto& c : cases) {
        // Lives for one iteration, and AskFolders::system() is called within it so that each case
        // sees its own value.
        const test::ScopedEnv variable("XDG_CACHE_HOME", c.value);
        EXPECT_EQ(shown("is my caches folder safe to delete", AskFolders::system()), c.shown)
            << c.value.value_or("-");
    }
}

// The index still holds the scan made in SetUp. ~/Documents was never in it, hence the notice,
// while ~/Videos has the same name in English and was scanned.
TEST_F(AskFolderAnswers, WithoutUserDirsTheFoldersAreTheEnglishOnes) {
    std::filesystem::remove(home.path() / ".config/user-dirs.dirs");
    EXPECT_EQ(shown("what's in my documents folder", AskFolders::system()),
              "Largest in ~/Documents | " + nothing);
    EXPECT_EQ(shown("what's in my movies folder", AskFolders::system()), "Largest in ~/Videos");
}

}  // namespace
}  // namespace velmora
