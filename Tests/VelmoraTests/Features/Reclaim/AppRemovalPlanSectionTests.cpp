// The app removal section's content as tables: the tags and paragraphs by
// what really moves (protected or gone containers drop "Its data goes too"),
// the helpers and Login Items tags, the entries left in place ("Helper"
// without a kind), the Mac-only paragraphs and tags under each table, and the Flatpak
// uninstall step that Undo cannot bring back.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Reclaim/AppRemovalPlanSectionContent.hpp"
#include "Model/CleanCommand.hpp"

namespace velmora::test {

namespace {

using Kind = AppRemovalItemKind;
// A fixed folder rather than the real one: it is handed to make() with each call, so the shortened
// "~" paths come out the same on every machine.
const std::string home = "/home/u";

// Builds one item of each of five kinds, and the tests lean on that mix: the container brings the
// data tag, and the single launch agent gives the "1" in "1 launch agents". Login items, helpers,
// skipped entries and the app command are not filled in, so a test that needs them sets them on
// its own copy.
AppRemovalPlan fooRemoval() {
    AppRemovalPlan removal;
    removal.bundleId = "com.example.foo";
    removal.displayName = "Foo";
    removal.appPath = home + "/Applications/Foo.app";
    removal.items = {{home + "/Applications/Foo.app", Kind::app, 100},
                     {home + "/Library/Containers/com.example.foo", Kind::container, 50},
                     {home + "/Library/Caches/com.example.foo", Kind::caches, 20},
                     {home + "/Library/Preferences/com.example.foo.plist", Kind::preferences, 1},
                     {home + "/Library/LaunchAgents/com.example.foo.agent.plist", Kind::launchAgent, 1}};
    return removal;
}

// Keeps the order of the tags, so comparing the result checks their sequence as well as their
// words. Tone, tooltip and symbol are dropped here and checked one by one where they matter.
std::vector<std::string> tagTexts(const AppRemovalPlanSectionContent& content) {
    std::vector<std::string> texts;
    for (const auto& tag : content.tags) texts.push_back(tag.text);
    return texts;
}

// The adjacent literals join into one string, which is compared whole, so each piece has to carry
// its own trailing space.
const std::string undoParagraph =
    "Everything goes to the Trash and is logged. Undo puts the app and its files back until you empty the "
    "Trash. "
    "Files are matched by bundle id only, never by name.";
// The name in this sentence comes from the displayName set in fooRemoval(), so the two have to
// change together.
const std::string dataParagraph =
    "Documents and settings Foo keeps in its container and Application Support go too.";
// Linux names the Flatpak id and the data folder in ~/.var/app.
const std::string linuxUndoParagraph =
    "Everything goes to the Trash and is logged. Undo puts the app and its files back until you empty the "
    "Trash. Files are matched by app id only, never by name.";
// Differs from the macOS sentence only in where the data is kept: one data folder instead of the
// container and Application Support.
const std::string linuxDataParagraph = "Documents and settings Foo keeps in its data folder go too.";
// Expected as the last paragraph once the removal has skipped entries.
const std::string leftParagraph =
    "Left in place: shared with another app, outside your home folder, or needing an admin password.";

}  // namespace

// QtTest runs each private slot as a separate test. Each builds its own removal, so nothing
// carries over from one to the next.
class AppRemovalPlanSectionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs the same removal through three choices of what moves, then looks closer at the case
    // where everything does.
    void tagsAndParagraphsFollowWhatMoves() {
        struct Row {
            const char* name;
            // The paths that will move. No value means every item does, while an empty set means
            // none do, so the two must not be swapped.
            std::optional<std::set<std::string>> moving;
            std::vector<std::string> tags;
            // Four when everything moves: undo, data, launch agents and the settings macOS keeps
            // in memory. One when only the undo paragraph is left.
            std::size_t paragraphs;  // under the macOS table
        };
        // In the second row only the app and its caches are in the set. The container, the
        // preferences and the launch agent stay behind, so their tags and paragraphs go as well
        // and the count falls from 4 to 1.
        const std::vector<Row> rows{
            {"every item", std::nullopt, {"Undo puts it back", "Its data goes too", "1 launch agents"}, 4},
            {"the container protected",
             std::set<std::string>{home + "/Applications/Foo.app", home + "/Library/Caches/com.example.foo"},
             {"Undo puts it back"},
             1},
            {"nothing moves", std::set<std::string>{}, {"Undo puts it back"}, 1},
        };
        for (const auto& row : rows) {
            const auto content =
                AppRemovalPlanSectionContent::make(fooRemoval(), row.moving, home, PlatformWords::macOS());
            QVERIFY2(tagTexts(content) == row.tags, row.name);
            // Has to come before front() below: a failed check returns from the test, so an empty
            // list is never read.
            QVERIFY2(content.paragraphs.size() == row.paragraphs, row.name);
            QVERIFY2(content.paragraphs.front() == undoParagraph, row.name);
            // Items that merely do not move are not listed as left in place. That list stays empty
            // here even when the container is held back, because the removal has no skipped
            // entries.
            QVERIFY2(content.leftInPlace.empty(), row.name);
        }
        // The same input as the first row, whose checks have already shown that there are three
        // tags and four paragraphs to index.
        const auto all =
            AppRemovalPlanSectionContent::make(fooRemoval(), std::nullopt, home, PlatformWords::macOS());
        QCOMPARE(all.paragraphs[1], dataParagraph);
        QCOMPARE(all.popoverTitle, std::string("Removing Foo"));
        QCOMPARE(all.tags[0].tone, std::string("ok"));
        QCOMPARE(all.tags[1].tone, std::string("warn"));
        QCOMPARE(all.launchAgents.size(), std::size_t{1});
    }

    void theMacOnlyParagraphsAreLeftOutOnLinux() {
        auto removal = fooRemoval();
        // Adds the fifth macOS paragraph and the "In Login Items" tag to what fooRemoval() gives
        // by itself.
        removal.loginItems = {"Foo"};
        const auto mac =
            AppRemovalPlanSectionContent::make(removal, std::nullopt, home, PlatformWords::macOS());
        QCOMPARE(mac.paragraphs.size(), std::size_t{5});
        // Only the openings are compared, but at fixed positions, so the order of the paragraphs
        // is checked too.
        QVERIFY(mac.paragraphs[2].starts_with("Launch agents: Velmora moves their files"));
        QVERIFY(mac.paragraphs[3].starts_with("macOS keeps settings in memory"));
        QVERIFY(mac.paragraphs[4].starts_with("Its Login Items entry stays"));
        QCOMPARE(tagTexts(mac), (std::vector<std::string>{"Undo puts it back", "Its data goes too",
                                                          "1 launch agents", "In Login Items"}));
        // The removal still holds its launch agent and login item, so the shorter result comes
        // from the platform's words alone. The comparisons below hold where system() gives the
        // Linux words.
        const auto onLinux =
            AppRemovalPlanSectionContent::make(removal, std::nullopt, home, PlatformWords::system());
        QCOMPARE(onLinux.paragraphs, (std::vector<std::string>{linuxUndoParagraph, linuxDataParagraph}));
        // Nor their tags: Linux starts no launch agents and keeps no login items.
        QCOMPARE(tagTexts(onLinux), (std::vector<std::string>{"Undo puts it back", "Its data goes too"}));
    }

    void helpersLoginItemsAndEntriesLeftInPlace() {
        auto removal = fooRemoval();
        removal.bundledHelpers = {"FooHelper", "FooSync"};
        removal.loginItems = {"Foo"};
        // The first entry has no kind and lies outside the home folder. The second has a kind and
        // lies inside it, so the pair covers both ways to label an entry.
        removal.skipped = {{"/Library/PrivilegedHelperTools/com.example.foo.helper", std::nullopt,
                            AppRemovalSkipReason::outsideHome()},
                           {home + "/Library/Group Containers/group.example", Kind::groupContainer,
                            AppRemovalSkipReason::groupNotNamedAfterApp()}};
        // With an empty set nothing moves, which removes the data and launch agent tags. The
        // helper and login item tags remain, as they do not depend on what moves.
        const auto content =
            AppRemovalPlanSectionContent::make(removal, std::set<std::string>{}, home, PlatformWords::macOS());
        QCOMPARE(tagTexts(content),
                 (std::vector<std::string>{"Undo puts it back", "Login items go with it", "In Login Items"}));
        // Without the last argument the default words apply, and the same removal is expected to
        // lose both of those tags.
        QCOMPARE(tagTexts(AppRemovalPlanSectionContent::make(removal, std::set<std::string>{}, home)),
                 (std::vector<std::string>{"Undo puts it back"}));
        QCOMPARE(content.tags[1].tooltip, std::string("FooHelper, FooSync"));
        QCOMPARE(content.paragraphs.back(), leftParagraph);
        QCOMPARE(content.leftInPlace.size(), std::size_t{2});
        QCOMPARE(content.leftInPlace[0].label, std::string("Helper"));
        QCOMPARE(content.leftInPlace[0].reason, AppRemovalSkipReason::outsideHome().message());
        QCOMPARE(content.leftInPlace[1].label, label(Kind::groupContainer));
        // The path to show is shortened with the home folder passed in, while fullPath keeps it
        // whole.
        QCOMPARE(content.leftInPlace[1].path, std::string("~/Library/Group Containers/group.example"));
        QCOMPARE(content.leftInPlace[1].fullPath, home + "/Library/Group Containers/group.example");
    }

    void anUninstalledAppHasNoUndo() {
        auto removal = fooRemoval();
        // Setting the command is the only change to the removal, and it is enough to replace the
        // first tag and the first paragraph.
        removal.appCommand = CleanCommand::removeDirectory();
        const auto content = AppRemovalPlanSectionContent::make(removal, std::nullopt, home);
        QCOMPARE(content.tags[0].text, std::string("No undo for the app"));
        QCOMPARE(content.tags[0].tone, std::string("warn"));
        QCOMPARE(content.tags[0].symbol, std::string("exclamationmark.triangle"));
        QVERIFY(content.paragraphs[0].starts_with("The app is uninstalled, so Undo cannot bring it back."));
    }
};

}  // namespace velmora::test

// Registers the class under the name given here. The moc file is included after it because the
// class is defined in this source file, and the generated code needs to see that definition.
VELMORA_APP_TEST("AppRemovalPlanSection", velmora::test::AppRemovalPlanSectionTests)
#include "AppRemovalPlanSectionTests.moc"
