// What the reclaim sheet shows of plans built here, without a window: run
// titles and their tone, the Mode tile, tier pills, the row order and caps,
// Docker locations, the protected rows' tooltips, the warnings, the git
// command lines of worktree removals, an app removal's tags over the paths
// the plan moves, the watch rule's confirmation line, the summary card's
// absence without an on-device model, every symbol the sheet names, and a
// run refused while another reclaim holds the index.
#include <algorithm>
#include <filesystem>
#include <functional>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/SourceTitle.hpp"
#include "Duplicates/DuplicateLeftover.hpp"
#include "Features/Reclaim/ReclaimSheetContent.hpp"
#include "Features/Reclaim/ReclaimSheetModel.hpp"
#include "Platform/FileLock.hpp"
#include "Platform/Symbols.hpp"
#include "ReclaimFakes.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "ToolbarFakes.hpp"

namespace velmora::test {

namespace {

using ReclaimSheetContent = ReclaimSheetContent;

// The path is made from the name, so the tests can look rows up by it: an item named db lies at
// /h/db and its row is titled db. Whatever tier trashItem sets is overwritten, so a test that
// depends on the tier states it here; left out, it is confirm.
ReclaimPlanItem sized(const std::string& name, std::int64_t size,
                      ReclaimSafety safety = ReclaimSafety::confirm) {
    ReclaimPlanItem item = trashItem("/h/" + name, size);
    item.safety = safety;
    return item;
}

// Starts as a plain Trash move and becomes a clone or a put-back only through its clean command,
// so the sheet has to read the command to tell them apart. The kept twin gets a prefix of its own
// so that the two paths differ.
ReclaimPlanItem duplicateOf(const std::string& name, std::int64_t size, DuplicateMode mode) {
    ReclaimPlanItem item = sized(name, size);
    item.cleanCommand = CleanCommand::duplicate("/h/kept-" + name, mode);
    return item;
}

// Names the item by the last part of the path, then sets the full path over the short one sized
// made. A path without a slash becomes its own name, since npos + 1 is 0. The command comes from
// WorktreeGitOperation and not from a literal here, so the expected command lines follow the
// arguments that class builds.
ReclaimPlanItem worktreeRemoval(const std::string& repo, const std::string& path, std::int64_t size) {
    ReclaimPlanItem item = sized(path.substr(path.rfind('/') + 1), size);
    item.path = ReclaimPlanItem::fileURL(path);
    item.cleanCommand = WorktreeGitOperation::remove(repo, path).command("/usr/bin/git");
    return item;
}

// An item its own tool cleans, as the developer-cache rows give them.
ReclaimPlanItem cleanedBy(const std::string& path, std::int64_t size, ReclaimSafety safety, std::string tool,
                          std::vector<std::string> args) {
    // sized puts an item directly under /h, so the nested path has to be set after it. Size and
    // tier are kept from that call.
    ReclaimPlanItem item = sized(path.substr(path.rfind('/') + 1), size, safety);
    item.path = ReclaimPlanItem::fileURL(path);
    item.cleanCommand = CleanCommand::shellCommand(std::move(tool), std::move(args));
    return item;
}

ReclaimPlanItem dockerPrune() {
    return cleanedBy("/h/.docker/desktop/vms/0/data/Docker.raw", 209'700'000, ReclaimSafety::destructive,
                     "/usr/bin/docker", {"system", "prune", "-a", "--volumes", "-f"});
}

ReclaimPlanItem ollamaRemoval() {
    return cleanedBy("/h/.ollama/models/manifests/registry.ollama.ai/library/llama3/8b", 4'700'000'000,
                     ReclaimSafety::confirm, "/usr/local/bin/ollama", {"rm", "llama3:8b"});
}

ReclaimPlanItem npmClean() {
    return cleanedBy("/h/.npm/_cacache", 300'000'000, ReclaimSafety::auto_, "/usr/bin/npm",
                     {"cache", "clean", "--force"});
}

// Each plan built here has the same id. That does no harm while a test looks at one plan at a
// time, but a test that tells plans apart by id must give the second one another id, as the watch
// rule test does.
ReclaimPlan planOf(std::vector<ReclaimPlanItem> items) {
    return {"5E000000-0000-4000-8000-000000000001", "S", {}, std::move(items), {}, {}};
}

// The path goes into both the item and its detail. No head commit is set, so an item made without
// a branch leaves the sheet nothing to re-create the worktree from.
UnusedItem staleWorktree(const std::string& repo, const std::string& path,
                         std::optional<std::string> branch) {
    UnusedItem item;
    item.path = path;
    item.kind = UnusedKind::staleWorktree;
    WorktreeDetail detail;
    detail.repoPath = repo;
    detail.worktreePath = path;
    detail.branch = std::move(branch);
    item.worktree = detail;
    return item;
}

// The smaller item, 10 bytes, stands before the larger, 500 bytes, on purpose for the row order
// test: sorted by size the caches would come first, in plan order the app does.
AppRemovalPlan editorRemoval() {
    AppRemovalPlan removal;
    removal.bundleId = "org.example.editor";
    removal.displayName = "Editor";
    removal.appPath = "/h/Applications/Editor";
    removal.items = {{"/h/Applications/Editor", AppRemovalItemKind::app, 10},
                     {"/h/.cache/editor", AppRemovalItemKind::caches, 500}};
    return removal;
}

}  // namespace

// QTest runs each private slot as a test of its own. The slots share no members: each builds its
// own plans and, where it needs application state, its own world, so they can be reordered or run
// singly. Because the class is declared in a .cpp, the moc output has to be included at the end.
class ReclaimSheetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One table covers the run title, its tone and the Mode tile together, since all three follow
    // from the same mix of commands and tiers in the plan.
    void runTitlesAndTheirTone() {
        const auto removal = editorRemoval();
        // Used in two rows, alone and in a mix, so that the same 1.23 GB shows up in both titles
        // and only the wording around it changes.
        const auto destructive = sized("db", 1'230'000'000, ReclaimSafety::destructive);
        struct Row {
            const char* name;
            ReclaimPlan plan;
            std::optional<AppRemovalPlan> appRemoval;
            std::string title;
            // Empty means the tone is not checked for that row, not that the sheet gives none.
            std::string tone;
            std::string mode;
        };
        // Later checks pick rows by index: 6 is the app removal and 8 the confirm plan. Add new
        // rows after those, or change the indexes along with them.
        const std::vector<Row> rows{
            {"a worktree removal beside clones",
             planOf({worktreeRemoval("/h/repo", "/h/wt", 1'230'000'000),
                     duplicateOf("c", 0, DuplicateMode::clone)}),
             std::nullopt, "Remove 1.23 GB", "accent", "git"},
            {"one put-back", planOf({duplicateOf("p", 5, DuplicateMode::restore)}), std::nullopt, "Put back",
             "accent", "Put back"},
            {"three put-backs",
             planOf({duplicateOf("p", 5, DuplicateMode::restore), duplicateOf("q", 5, DuplicateMode::restore),
                     duplicateOf("r", 5, DuplicateMode::restore)}),
             std::nullopt, "Put back 3 files", "accent", "Put back"},
            {"one clone", planOf({duplicateOf("c", 5, DuplicateMode::clone)}), std::nullopt,
             "Replace 1 with a clone", "accent", "Clone"},
            {"three clones",
             planOf({duplicateOf("c", 5, DuplicateMode::clone), duplicateOf("d", 5, DuplicateMode::clone),
                     duplicateOf("e", 5, DuplicateMode::clone)}),
             std::nullopt, "Replace 3 with clones", "accent", "Clone"},
            {"two clones and a Trash move",
             planOf({duplicateOf("c", 5, DuplicateMode::clone), duplicateOf("d", 5, DuplicateMode::clone),
                     sized("t", 5)}),
             std::nullopt, "Replace 2, trash 1", "accent", "Trash"},
            {"an app removal", removal.reclaimPlan("S", "5E000000-0000-4000-8000-000000000002", {}), removal,
             removal.confirmTitle(removal.reclaimPlan("S", "5E000000-0000-4000-8000-000000000002", {})), "",
             "Trash"},
            {"a destructive plan", planOf({destructive}), std::nullopt, "I understand, move 1.23 GB to Trash",
             "danger", "Trash"},
            {"a confirm plan", planOf({sized("a", 1'230'000'000)}), std::nullopt, "Move 1.23 GB to Trash",
             "accent", "Trash"},
            // Nothing left to run: no "Move 0 B to Trash".
            {"an empty plan", planOf({}), std::nullopt, "Nothing to reclaim", "", "Trash"},
            // Items their own tool cleans never go to the Trash: the title
            // and the mode name the tool; a mixed plan names both.
            {"a full Docker prune", planOf({dockerPrune()}), std::nullopt,
             "I understand, clean 209.7 MB with docker", "danger", "docker"},
            {"an Ollama model", planOf({ollamaRemoval()}), std::nullopt, "Clean 4.70 GB with ollama", "accent",
             "ollama"},
            {"the npm cache", planOf({npmClean()}), std::nullopt, "Clean 300.0 MB with npm", "accent", "npm"},
            {"two tools", planOf({ollamaRemoval(), npmClean()}), std::nullopt,
             "Clean 5.00 GB with their own tools", "accent", "tools"},
            {"a Trash move and the npm cache", planOf({sized("a", 1'230'000'000), npmClean()}), std::nullopt,
             "Move 1.23 GB to Trash, clean 300.0 MB with npm", "accent", "Trash + npm"},
            {"a destructive mix", planOf({destructive, dockerPrune(), npmClean()}), std::nullopt,
             "I understand, move 1.23 GB to Trash, clean 509.7 MB with their own tools", "danger",
             "Trash + tools"},
        };
        // The row's name goes into each message, because a failure inside a loop otherwise doesn't
        // tell which case broke.
        for (const auto& row : rows) {
            const auto content = ReclaimSheetContent::make(row.plan, row.appRemoval, {});
            QVERIFY2(content.runTitle == row.title,
                     (std::string(row.name) + ": " + content.runTitle).c_str());
            // The app removal and the empty plan leave the tone open, so they are passed over here
            // while their title and mode are still compared.
            if (!row.tone.empty()) QVERIFY2(content.runTone == row.tone, row.name);
            QVERIFY2(content.modeText == row.mode, (std::string(row.name) + ": " + content.modeText).c_str());
        }
        QCOMPARE(ReclaimSheetContent::make(rows[6].plan, rows[6].appRemoval, {}).title,
                 std::string("Remove Editor"));
        // A plan with nothing to run claims no tier; one with items does.
        QCOMPARE(ReclaimSheetContent::make(planOf({}), std::nullopt, {}).tierPill.text, std::string());
        // The pill names the tier of the whole plan. Row 8 holds a single confirm item, which is
        // enough to set it.
        QCOMPARE(ReclaimSheetContent::make(rows[8].plan, std::nullopt, {}).tierPill.text,
                 std::string("confirm tier"));
        QCOMPARE(ReclaimSheetContent::make(rows[6].plan, rows[6].appRemoval, {}).tierPill.text.empty(), false);
        QCOMPARE(ReclaimSheetContent::make(rows[8].plan, std::nullopt, {}).title,
                 std::string("Reclaim plan"));
    }

    // Checks the three parts of the note under the items: the sentence, the command lines and the
    // extra line on Docker volumes. The last is expected for the prune with --volumes and stays
    // empty for ollama and npm.
    void theNotesOnItemsTheirOwnToolCleans() {
        struct Row {
            const char* name;
            ReclaimPlan plan;
            std::string sentence;
            std::vector<std::string> commands;
            std::string volumes;
        };
        // The sentence depends on how many items have a tool: none gives no sentence, all of them
        // gives "Every item", and a part of them gives a count, here 2 of 3. The commands show
        // docker and npm without the /usr/bin/ the items carry.
        const std::vector<Row> rows{
            {"Trash moves only", planOf({sized("a", 5), sized("b", 5)}), "", {}, ""},
            {"a full Docker prune",
             planOf({dockerPrune()}),
             "Every item is cleaned by its own tool (no Trash; it cannot be put back).",
             {"docker system prune -a --volumes -f"},
             "Docker deletes the unused volumes and the data in them for good."},
            {"a Trash move beside ollama and npm",
             planOf({sized("a", 5), ollamaRemoval(), npmClean()}),
             "2 items cleaned by their own tool instead (no Trash; they cannot be put back).",
             {"ollama rm llama3:8b", "npm cache clean --force"},
             ""},
        };
        for (const auto& row : rows) {
            // Only the notes are kept from the content; titles and modes of the same plans are
            // checked in the test before this one.
            const auto notes = ReclaimSheetContent::make(row.plan, std::nullopt, {}).toolNotes;
            QVERIFY2(notes.sentence == row.sentence, (std::string(row.name) + ": " + notes.sentence).c_str());
            QVERIFY2(notes.commands == row.commands, row.name);
            QVERIFY2(notes.volumes == row.volumes, row.name);
        }
        // The first five command lines only.
        std::vector<ReclaimPlanItem> many;
        // The seven commands are equal, so an answer of five also shows that repeated lines are
        // not merged into one before the cap is applied.
        for (int i = 0; i < 7; ++i) many.push_back(npmClean());
        QCOMPARE(ReclaimSheetContent::make(planOf(many), std::nullopt, {}).toolNotes.commands.size(),
                 std::size_t{5});
    }

    // A detector's rows are titled as the Dev Caches page names the detector
    // (Quick Clean's review, an agent's plan): never by its stored name.
    void detectorRowsGoByTheirDisplayNames() {
        // The sizes 3000 and 2000 fix the row order, as rows are sorted largest first. With the
        // sizes swapped the two title checks below would have to swap too.
        ReclaimPlanItem ide = sized("ide", 3000);
        ide.source = ReclaimSource::devCache("IDECache");
        ReclaimPlanItem cargo = sized("cargo", 2000);
        cargo.source = ReclaimSource::devCache("Cargo+Go");
        const auto content = ReclaimSheetContent::make(planOf({ide, cargo}), std::nullopt, {});
        QCOMPARE(content.rows.size(), std::size_t(2));
        QCOMPARE(content.rows[0].title, std::string("IDE caches"));
        QCOMPARE(content.rows[1].title, std::string("Cargo and Go"));
    }

    // A leftover of an interrupted swap is titled by the file it swaps, with
    // that name's own bytes: its item's path is the hidden file's. A twin
    // named with U+FFFD keeps its own title.
    void swapLeftoversAreTitledByTheFileTheySwap() {
        // Pairs a real file name with the title it must give. The byte 0xFF can't occur in valid
        // UTF-8, so it is expected as the four visible characters \xFF; U+FFFD is a valid
        // character and must come through unchanged. If bad bytes were replaced by U+FFFD, the
        // first two cases would get the same title.
        struct Case {
            std::string realName;
            DuplicateLeftover::Kind kind;
            std::string title;
        };
        const std::vector<Case> cases{
            {"dup\xFF.bin", DuplicateLeftover::Kind::unknown, "Unfinished swap of dup\\xFF.bin"},
            {"dup\uFFFD.bin", DuplicateLeftover::Kind::unknown, "Unfinished swap of dup\uFFFD.bin"},
            {"dup\xFF.bin", DuplicateLeftover::Kind::orphan, "Put back dup\\xFF.bin"},
        };
        for (const auto& c : cases) {
            DuplicateLeftover leftover;
            // The item's path is this hidden name, so a title made from the path would show the
            // prefix. realPath, set next, is where the expected title comes from.
            leftover.path = "/home/u/.velmora-clone-0a1b2c3d-" + c.realName;
            leftover.realPath = "/home/u/" + c.realName;
            leftover.kind = c.kind;
            leftover.bytes = 10;
            // Goes through the leftover's own planItem, so the test covers how that item carries
            // the real name as well as how the sheet prints it.
            const auto content = ReclaimSheetContent::make(planOf({leftover.planItem()}), std::nullopt, {});
            QCOMPARE(content.rows.size(), std::size_t(1));
            QCOMPARE(content.rows[0].title, c.title);
        }
    }

    // Covers how rows are chosen and ordered: the cut at 200 items, the sort by size with plan
    // order for ties, and the gone and protected rows that come after the items.
    void tierPillsRowsAndCaps() {
        // One item of the plan's tier shows no pill; two items both show it.
        QVERIFY(
            ReclaimSheetContent::make(planOf({sized("a", 1)}), std::nullopt, {}).rows[0].pill.text.empty());
        // The two sizes differ, so row 0 is b and row 1 is a. Both have the same tier, so the pill
        // checks hold for either order.
        const auto two = ReclaimSheetContent::make(planOf({sized("a", 1), sized("b", 2)}), std::nullopt, {});
        QCOMPARE(two.rows[0].pill, (ReclaimSheetContent::PillText{"confirm", "warn", "", ""}));
        QCOMPARE(two.rows[1].pill, (ReclaimSheetContent::PillText{"confirm", "warn", "", ""}));
        QCOMPARE(two.tierPill, (ReclaimSheetContent::PillText{"confirm tier", "warn", "", ""}));
        QCOMPARE(ReclaimSheetContent::make(planOf({sized("a", 1, ReclaimSafety::auto_)}), std::nullopt, {})
                     .tierPill.text,
                 std::string("auto tier"));

        // Both sides of the limit: 200 items fit and give no text, 201 leave one over and give "+1
        // more items".
        for (const std::size_t count : {std::size_t(200), std::size_t(201)}) {
            std::vector<ReclaimPlanItem> items;
            for (std::size_t i = 0; i < count; ++i) items.push_back(sized("i" + std::to_string(i), 1));
            const auto content = ReclaimSheetContent::make(planOf(items), std::nullopt, {});
            QCOMPARE(content.rows.size(), std::size_t(200));
            QCOMPARE(content.moreText, std::string(count == 201 ? "+1 more items" : ""));
            // Equal sizes keep plan order up to the last row shown.
            QCOMPARE(content.rows.back().title, std::string("i199"));
        }
        // The largest item last in a long plan still comes first, the one left out is the smallest.
        std::vector<ReclaimPlanItem> longPlan;
        // Sizes fall from 300 for i0 to 1 for i299, and the item added last has 1000. Sorted, it
        // takes the first row and i0 to i198 the other 199, so the last row shown is i198 with
        // size 102. Cutting the plan to 200 before sorting would lose the largest item.
        for (std::int64_t i = 0; i < 300; ++i) longPlan.push_back(sized("i" + std::to_string(i), 300 - i));
        longPlan.push_back(sized("largest", 1000));
        const auto cut = ReclaimSheetContent::make(planOf(longPlan), std::nullopt, {});
        QCOMPARE(cut.rows.front().title, std::string("largest"));
        QCOMPARE(cut.rows.back().title, std::string("i198"));

        // Largest first, equal sizes in plan order; an app removal keeps plan order.
        const auto titles = [](const ReclaimSheetContent& content) {
            // Reduces the rows to their titles, so a whole order can be compared at once and not
            // row by row.
            std::vector<std::string> all;
            for (const auto& row : content.rows) all.push_back(row.title);
            return all;
        };
        // The two items of size 5 stand on either side of the largest, so the result shows that
        // big moves to the front while first stays ahead of second.
        const auto plan = planOf({sized("small", 1), sized("first", 5), sized("big", 9), sized("second", 5)});
        QCOMPARE(titles(ReclaimSheetContent::make(plan, std::nullopt, {})),
                 (std::vector<std::string>{"big", "first", "second", "small"}));
        const auto removal = editorRemoval();
        // By size this would read Caches, App, as 500 is more than 10. The removal passed beside
        // the plan is what keeps plan order.
        const auto removalPlan = removal.reclaimPlan("S", "5E000000-0000-4000-8000-000000000003", {});
        QCOMPARE(titles(ReclaimSheetContent::make(removalPlan, removal, {})),
                 (std::vector<std::string>{"App", "Caches"}));

        // Gone and protected rows follow the items, at most 50 of each.
        ReclaimPlan withHeld = planOf({sized("kept", 3)});
        // Ten more than the 50 gone rows the sheet shows, so that the row cap and the full count
        // in the header pill can be told apart.
        for (int i = 0; i < 60; ++i) withHeld.alreadyGone.push_back(sized("gone" + std::to_string(i), 2));
        withHeld.protectedItems.push_back(
            {sized("held", 4), std::string("/h/Protected"), "In your protected list"});
        // Has no path of a matching entry, unlike the item before it. The tooltip then falls back
        // to the reason, where the other one names the protected path.
        withHeld.protectedItems.push_back({sized("bare", 4), std::nullopt, "Your key and keyring store"});
        const auto held = ReclaimSheetContent::make(withHeld, std::nullopt, {});
        // One item, 50 of the 60 gone ones and both protected ones make 53 rows. Row 0 is the
        // item, 1 to 50 are gone, 51 and 52 are protected; the indexes used below rest on this
        // layout.
        QCOMPARE(held.rows.size(), std::size_t(1 + 50 + 2));
        QCOMPARE(held.rows[1].kind, ReclaimSheetContent::Row::Kind::gone);
        QCOMPARE(held.rows[1].pill.text, std::string("Already gone"));
        // A gone row is named by its last name like an item row, and says
        // where it was as an item row does: a folder's name alone ("http2")
        // could be anywhere.
        QCOMPARE(held.rows[1].title, std::string("gone0"));
        QCOMPARE(held.rows[1].location, std::string("/h/gone0"));
        QCOMPARE(held.rows[0].location, std::string("/h/kept"));
        // The header counts all 60, not the 50 that have a row.
        QCOMPARE(held.headerPills[0].text, std::string("60 already gone"));
        QCOMPARE(held.headerPills[1].text, std::string("2 protected"));
        // The first protected row: 1 item + 50 gone rows = index 51. Its pill carries the reason,
        // and its tooltip the path of the entry that protects it.
        const auto& protectedRow = held.rows[51];
        QCOMPARE(protectedRow.help, std::string("Protected: /h/Protected"));
        QCOMPARE(protectedRow.pill,
                 (ReclaimSheetContent::PillText{"In your protected list", "grey", "lock.fill", ""}));
        QCOMPARE(held.rows[52].help, std::string("Your key and keyring store"));

        // No items but gone ones: "Items" 0.
        ReclaimPlan goneOnly = planOf({});
        // A gone item has a row but is not counted as an item, since the run will not touch it.
        goneOnly.alreadyGone.push_back(sized("gone", 2));
        QCOMPARE(ReclaimSheetContent::make(goneOnly, std::nullopt, {}).itemsText, std::string("0"));
    }

    // Compares the rows of 5000-item plans with a full stable sort done here, then checks that the
    // figures and warnings are worked out from the whole plan and not from the rows shown.
    void longPlansRowsWarningsAndFigures() {
        // Rows of long plans are the first 200 of a stable sort, largest
        // first: sizes that repeat, sizes rising to the plan's end, and
        // one size throughout.
        struct Row {
            const char* name;
            std::function<std::int64_t(std::int64_t)> size;
        };
        // In the first case the sizes run through all 97 remainders before repeating, so each size
        // occurs 51 or 52 times. Three sizes fill at most 156 rows and four at least 204, so the
        // cut at 200 falls inside a group of equal sizes, where an unstable choice would show. The
        // second case has its largest items at the very end, and the third must give plain plan
        // order.
        const std::vector<Row> rows{
            {"repeating sizes", [](std::int64_t i) { return (i * 7919) % 97; }},
            {"rising sizes", [](std::int64_t i) { return i; }},
            {"one size", [](std::int64_t) { return 4096; }},
        };
        for (const auto& row : rows) {
            std::vector<ReclaimPlanItem> items;
            for (std::int64_t i = 0; i < 5000; ++i)
                items.push_back(sized("i" + std::to_string(i), row.size(i)));
            // A copy, because items still has to go to the sheet in plan order. The reference
            // sorts everything; the sheet may get to its 200 rows another way as long as the
            // result is the same.
            std::vector<ReclaimPlanItem> expected = items;
            std::stable_sort(expected.begin(), expected.end(),
                             [](const auto& a, const auto& b) { return a.sizeBytes > b.sizeBytes; });
            const auto content = ReclaimSheetContent::make(planOf(items), std::nullopt, {});
            QVERIFY2(content.rows.size() == 200, row.name);
            for (std::size_t i = 0; i < content.rows.size(); ++i) {
                // The expected title is taken from the item's source by the same function the
                // sheet's titles have to agree with, so this compares order and not wording.
                QVERIFY2(content.rows[i].title == sourceTitle(expected[i].source),
                         (std::string(row.name) + ": row " + std::to_string(i) + " " + content.rows[i].title)
                             .c_str());
            }
            QCOMPARE(content.moreText, std::string("+4800 more items"));
        }

        // Seven destructive items spread over a long plan, the first at its
        // end of a run of confirm items: the warnings are those of the first
        // five in plan order, and the one tool-cleaned item at the end still
        // names its tool in the mode and the run title.
        std::vector<ReclaimPlanItem> items;
        // 3000 items of 1 MB make the 3.00 GB of the run title; the npm cache adds 0.3 to give the
        // total of 3.30 GB and is item 3001.
        for (int i = 0; i < 3000; ++i) items.push_back(sized("c" + std::to_string(i), 1'000'000));
        // The positions are listed out of order, so the order in which the items are marked can't
        // be mistaken for plan order. Sorted they are 10, 500, 1200, 1700, 2000, 2600 and 2999:
        // the first five give the warnings, the last two none.
        for (const int at : {2999, 500, 2000, 1200, 2600, 10, 1700}) {
            items[static_cast<std::size_t>(at)].safety = ReclaimSafety::destructive;
            // The app's name carries the position, so a warning shows which item it came from.
            items[static_cast<std::size_t>(at)].source =
                ReclaimSource::appBundle("b" + std::to_string(at), "App" + std::to_string(at));
        }
        items.push_back(npmClean());
        const auto content = ReclaimSheetContent::make(planOf(items), std::nullopt, {});
        QVERIFY(content.showsWarnings);
        QCOMPARE(content.warnings.size(), std::size_t(5));
        const std::vector<std::string> apps{"App10", "App500", "App1200", "App1700", "App2000"};
        for (std::size_t i = 0; i < apps.size(); ++i) {
            // Only the start of the sentence is compared, enough to tell which app it is about;
            // the rest of the wording may change without touching this test.
            QVERIFY2(content.warnings[i].starts_with("Deleting " + apps[i] + "'s data"),
                     content.warnings[i].c_str());
        }
        // Seven destructive items among 3001 are enough to raise the tier of the whole plan.
        QCOMPARE(content.tierPill.text, std::string("destructive tier"));
        QCOMPARE(content.itemsText, std::string("3001"));
        QCOMPARE(content.totalText, std::string("3.30 GB"));
        QCOMPARE(content.modeText, std::string("Trash + npm"));
        QCOMPARE(content.runTitle,
                 std::string("I understand, move 3.00 GB to Trash, clean 300.0 MB with npm"));
        QCOMPARE(content.runTone, std::string("danger"));
        QCOMPARE(content.toolNotes.commands, (std::vector<std::string>{"npm cache clean --force"}));
    }

    void dockerLocations() {
        ReclaimPlanItem images = sized("images", 1);
        images.path = "docker://local/images";
        ReclaimPlanItem unknown = sized("odd", 1);
        unknown.path = "docker://local/odd-thing";
        const auto content = ReclaimSheetContent::make(planOf({images, unknown}), std::nullopt, {});
        QCOMPARE(content.rows[0].location, std::string("Unused images, inside Docker's disk image"));
        QCOMPARE(content.rows[1].location, std::string("docker://odd-thing"));
    }

    void warningsAtMostFiveAndNoneForAnAppRemoval() {
        std::vector<ReclaimPlanItem> items;
        for (int i = 0; i < 7; ++i)
            items.push_back(sized("db" + std::to_string(i), 10, ReclaimSafety::destructive));
        const auto content = ReclaimSheetContent::make(planOf(items), std::nullopt, {});
        QVERIFY(content.showsWarnings);
        // Only the upper bound is checked for these plain items; the exact five and their order
        // are checked with the app bundles of the long plan.
        QVERIFY(content.warnings.size() <= 5);
        auto removal = editorRemoval();
        auto plan = removal.reclaimPlan("S", "5E000000-0000-4000-8000-000000000004", {});
        // Every item is raised to destructive, the tier that brings warnings in an ordinary plan.
        // Their absence below is then due to the app removal and not to a low tier.
        for (auto& item : plan.items) item.safety = ReclaimSafety::destructive;
        const auto app = ReclaimSheetContent::make(plan, removal, {});
        QVERIFY(!app.showsWarnings);
        QVERIFY(app.warnings.empty());
    }

    // Checks the git lines against the unused items passed as the third argument: the plan itself
    // gives the remove and prune lines, while the re-create lines need a stale worktree with the
    // same path and a known branch.
    void gitCommandLinesOfWorktreeRemovals() {
        const std::string repo = "/h/code/app";
        // The space in the last folder is there to force quoting. Without the quotes a pasted line
        // would reach git as two arguments.
        const std::string path = "/h/code/app-wt/feature one";
        const auto plan = planOf({worktreeRemoval(repo, path, 900)});
        const auto content =
            ReclaimSheetContent::make(plan, std::nullopt, {staleWorktree(repo, path, "feature/one")});
        // The order is that of use: remove, prune, then the way back. The plan's command runs
        // /usr/bin/git, but the lines show plain git, ready for a shell.
        QCOMPARE(content.commandLines,
                 (std::vector<std::string>{
                     "git -C /h/code/app worktree remove -- '/h/code/app-wt/feature one'",
                     "git -C /h/code/app worktree prune", "# re-create",
                     "git -C /h/code/app worktree add '/h/code/app-wt/feature one' feature/one"}));
        QCOMPARE(content.worktreePills.size(), std::size_t(4));
        QCOMPARE(content.modeText, std::string("git"));
        // The tool line under the items quotes the path as Details does.
        QCOMPARE(content.toolNotes.commands, std::vector<std::string>{content.commandLines.front()});

        // No stale-worktree item for it: no re-create line.
        const auto unmatched =
            ReclaimSheetContent::make(plan, std::nullopt, {staleWorktree(repo, "/elsewhere", "x")});
        // Remove and prune remain, since they come from the plan's own item and need no match.
        QCOMPARE(unmatched.commandLines.size(), std::size_t(2));
        // A detail without branch or head: no "# re-create" at all.
        const auto bare =
            ReclaimSheetContent::make(plan, std::nullopt, {staleWorktree(repo, path, std::nullopt)});
        QCOMPARE(bare.commandLines.size(), std::size_t(2));
        QVERIFY(std::find(bare.commandLines.begin(), bare.commandLines.end(), "# re-create") ==
                bare.commandLines.end());

        // An orphan among the items.
        UnusedItem orphan = staleWorktree(repo, "/h/orphan", std::nullopt);
        orphan.kind = UnusedKind::staleWorktree;
        // The role sets an orphan apart; the kind stays staleWorktree. Writing through worktree
        // relies on staleWorktree having filled in the detail.
        orphan.worktree->role = WorktreeDetail::Role::orphan;
        // sized puts the item at /h/orphan, the same path as the orphan's. That match is what
        // makes it count, although the item is a plain Trash move with no git command.
        const auto orphans = ReclaimSheetContent::make(planOf({sized("orphan", 3)}), std::nullopt, {orphan});
        QCOMPARE(orphans.orphanCount, std::size_t(1));
        QCOMPARE(orphans.worktreePills.back().text, std::string("Git can't check 1"));
        // The same worktree still in its repository is no orphan; an orphan outside the plan counts for
        // nothing.
        UnusedItem linked = orphan;
        // Everything but the role is the same as in the orphan, path included, so the count of 0
        // can come only from the role.
        linked.worktree->role = WorktreeDetail::Role::worktree;
        QCOMPARE(ReclaimSheetContent::make(planOf({sized("orphan", 3)}), std::nullopt, {linked}).orphanCount,
                 std::size_t(0));
        QCOMPARE(ReclaimSheetContent::make(planOf({sized("other", 3)}), std::nullopt, {orphan}).orphanCount,
                 std::size_t(0));
    }

    // Counts the calls that tell the Docker side a reclaim is about to run: one for the run, one
    // more for the retry, and none for the undo, which frees nothing.
    void theDockerBaselineIsTakenBeforeARunAndARetryOnly() {
        ToolbarWorld world;
        EventLog log;
        auto runner = std::make_shared<ScriptedRunner>(log);
        const ReclaimPlan plan = planOf({sized("a", 10), sized("b", 20)});
        // One item goes to the Trash and one fails in a way that may be tried again, so that after
        // the first run there is something to undo as well as something to retry.
        runner->onExecute = [](const ReclaimPlan& p) {
            ReclaimOutcome outcome(p.scanId, {});
            outcome.items.push_back({p.items[0], ReclaimItemOutcome::Status::trashed()});
            outcome.items.push_back({p.items[1], ReclaimItemOutcome::Status::failed("Busy", true)});
            return outcome;
        };
        ScriptedMeter meter;
        ReclaimLedgerSession::Options options;
        options.meter = meter.meter();
        // The recorder writes to the same log as the runner.
        options.makeRecorder = RecordingRecorder::maker(std::make_shared<RecordingRecorder>(log));
        auto session = ReclaimSession::make(plan, std::nullopt, std::move(options));
        // Declared after the session it points to, and so destroyed before it. Keep this order
        // when changing the test.
        ReclaimSheetModel model;
        model.setMakeRunner([runner](VelmoraAppState&) { return runner; });
        model.setAppState(world.state.get());
        model.setSession(session.get());
        QVERIFY(!model.review().value(QStringLiteral("proposed")).toBool());
        QVERIFY(model.dismissible());

        // The work goes on after execute, retry and undo return, so the results can be read only
        // once the session is idle. The 30000 ms is an upper limit; the wait ends as soon as the
        // condition holds.
        const auto idle = [&] { return !session->isWorking(); };
        model.execute();
        // Checked before any waiting: the sheet must already be locked when execute returns, or it
        // could be closed under a run that has just begun.
        QVERIFY(!model.dismissible());
        QVERIFY(QTest::qWaitFor(idle, 30000));
        QCOMPARE(RecordingDocker::of(*world.state).reclaimsWillRun, 1);
        QCOMPARE(model.trashedCount(), 1);
        QCOMPARE(model.retriableCount(), 1);
        model.retry();
        QVERIFY(QTest::qWaitFor(idle, 30000));
        QCOMPARE(RecordingDocker::of(*world.state).reclaimsWillRun, 2);
        model.undo();
        QVERIFY(QTest::qWaitFor(idle, 30000));
        QVERIFY(log.contains("undo"));
        // Still 2 after the undo: putting files back takes no new baseline.
        QCOMPARE(RecordingDocker::of(*world.state).reclaimsWillRun, 2);
        // The activity is shared beyond this test while the session ends with it, so the session
        // is taken out before it goes.
        ReclaimActivity::shared().setSession(nullptr);
        world.settle();
    }

    // Follows a refusal from the Docker side through the whole sheet: shown in the review,
    // repeated as the error if the run is started anyway, and gone once the engine answers.
    void aDockerPruneWhileTheEngineIsNotRunningIsRefusedWithItsSentence() {
        ToolbarWorld world;
        EventLog log;
        auto runner = std::make_shared<ScriptedRunner>(log);
        // Counted in the runner itself, so a run that starts in spite of the refusal is noticed
        // even if its outcome is never shown.
        int runs = 0;
        runner->onExecute = [&runs](const ReclaimPlan& p) {
            ++runs;
            return ReclaimOutcome(p.scanId, {});
        };
        const std::string sentence = "Docker Desktop is not running. Start it, then check again.";
        // Set before the session is given to the model, because the refusal has to be part of the
        // first review.
        RecordingDocker::of(*world.state).refusal = sentence;
        auto session = ReclaimSession::make(planOf({dockerPrune()}), std::nullopt, {});
        ReclaimSheetModel model;
        model.setMakeRunner([runner](VelmoraAppState&) { return runner; });
        model.setAppState(world.state.get());
        model.setSession(session.get());
        // The review says what the prune does before anything runs.
        const auto review = model.review();
        QCOMPARE(review.value(QStringLiteral("modeText")).toString(), QStringLiteral("docker"));
        QCOMPARE(review.value(QStringLiteral("runTitle")).toString(),
                 QStringLiteral("I understand, clean 209.7 MB with docker"));
        QCOMPARE(review.value(QStringLiteral("toolNote")).toString(),
                 QStringLiteral("Every item is cleaned by its own tool (no Trash; it cannot be put back)."));
        QCOMPARE(review.value(QStringLiteral("toolCommands")).toStringList(),
                 QStringList{QStringLiteral("docker system prune -a --volumes -f")});
        QCOMPARE(review.value(QStringLiteral("volumesNote")).toString(),
                 QStringLiteral("Docker deletes the unused volumes and the data in them for good."));
        // The run is not offered: the sheet says why before anything is pressed.
        QCOMPARE(review.value(QStringLiteral("runRefusal")).toString(), QString::fromStdString(sentence));
        // Nothing is awaited here: the refusal is decided before any work starts, so the error can
        // be read straight away.
        model.execute();
        QCOMPARE(model.errorMessage(), QString::fromStdString(sentence));
        QVERIFY(!model.hasOutcome());
        QVERIFY(model.busy().isEmpty());
        QCOMPARE(runs, 0);
        // A refused run must not count as one about to start, so no baseline is taken either.
        QCOMPARE(RecordingDocker::of(*world.state).reclaimsWillRun, 0);
        // Once the engine answers, the same plan is offered again.
        RecordingDocker::of(*world.state).refusal.reset();
        // The session is detached and set again to have the review made afresh, as when the sheet
        // is opened a second time on the same plan.
        model.setSession(nullptr);
        model.setSession(session.get());
        QCOMPARE(model.review().value(QStringLiteral("runRefusal")).toString(), QString());
        world.settle();
    }

    void aRunWhileAnotherReclaimHoldsTheIndexSaysSoAndKeepsThePlan() {
        // The sheet's own runner: the core's, over the application's index.
        ToolbarWorld world;
        // A real file in the test's own home, because this run really moves it to the Trash.
        const std::filesystem::path file = world.home.path() / "Projects/old.log";
        writeFile(file, std::string(4000, 'l'));
        auto session =
            ReclaimSession::make(planOf({reviewedTrashItem(file.string(), 4096)}), std::nullopt, {});
        // No setMakeRunner here, unlike the tests with a scripted runner: the lock is taken by the
        // real one, so a fake would prove nothing.
        ReclaimSheetModel model;
        model.setAppState(world.state.get());
        model.setSession(session.get());
        const auto idle = [&] { return !session->isWorking(); };
        {
            // Another program's run holds the index's lock.
            const FileLock held(world.store->databasePath() + ".reclaim.lock");
            model.execute();
            QVERIFY(QTest::qWaitFor(idle, 30000));
            QCOMPARE(model.errorMessage(),
                     QStringLiteral("Another reclaim is running on this index; try again when it ends."));
            // A refused run leaves no outcome, which is what keeps the plan on offer.
            QVERIFY(!model.hasOutcome());
            QVERIFY(std::filesystem::exists(file));
        }
        // The plan is still offered, and runs once the other run is over.
        model.execute();
        QVERIFY(QTest::qWaitFor(idle, 30000));
        QCOMPARE(model.errorMessage(), QString());
        QVERIFY(model.hasOutcome());
        QCOMPARE(model.trashedCount(), 1);
        // The counterpart of the check under the lock: the same file, still there then, has now
        // been moved.
        QVERIFY(!std::filesystem::exists(file));
        ReclaimActivity::shared().setSession(nullptr);
        world.settle();
    }

    // The tags are worked out from two sources: data and launch agents from what the plan still
    // moves, helpers and login items from the app removal itself.
    void appRemovalTagsCountOnlyWhatThePlanMoves() {
        AppRemovalPlan removal = editorRemoval();
        removal.items.push_back({"/h/.var/app/editor/data", AppRemovalItemKind::container, 40});
        removal.items.push_back(
            {"/h/Library/LaunchAgents/org.example.editor.a.plist", AppRemovalItemKind::launchAgent, 1});
        removal.items.push_back(
            {"/h/Library/LaunchAgents/org.example.editor.b.plist", AppRemovalItemKind::launchAgent, 1});
        const auto texts = [](const std::vector<ReclaimSheetContent::PillText>& tags) {
            std::vector<std::string> out;
            for (const auto& tag : tags) out.push_back(tag.text);
            return out;
        };
        // Passed as the last argument to get the macOS wording and rules on any machine. The calls
        // that leave it out get those of the platform the tests run on.
        const auto& mac = PlatformWords::macOS();
        // Every item moves: the data and both launch agents count.
        ReclaimPlan all = removal.reclaimPlan("S", "5E000000-0000-4000-8000-000000000001", {});
        const auto everything = ReclaimSheetContent::make(all, removal, {}, mac);
        // Five paths: the app, its caches, the container and two launch agents.
        QCOMPARE(everything.moving.size(), removal.items.size());
        QCOMPARE(texts(everything.removalTags),
                 (std::vector<std::string>{"Undo puts it back", "Its data goes too", "2 launch agents"}));
        // Linux starts no launch agents: only the data counts.
        QCOMPARE(texts(ReclaimSheetContent::make(all, removal, {}).removalTags),
                 (std::vector<std::string>{"Undo puts it back", "Its data goes too"}));

        // The protected list took the container and one agent out: neither counts.
        ReclaimPlan some = all;
        // Taken out of the plan only; the removal still lists all five. Tags counted from the
        // removal would therefore stay as they were and fail the check below.
        std::erase_if(some.items, [](const ReclaimPlanItem& item) {
            const auto path = item.filePath().value_or("");
            return path == "/h/.var/app/editor/data" || path == "/h/Library/LaunchAgents/org.example.editor.b.plist";
        });
        const auto moved = ReclaimSheetContent::make(some, removal, {}, mac);
        // A binary search gives a right answer only on sorted paths, so this relies on moving
        // being kept in order.
        QVERIFY(!std::binary_search(moved.moving.begin(), moved.moving.end(), "/h/.var/app/editor/data"));
        // The caches are still in the plan, yet the data tag is gone: caches do not count as the
        // app's data, the container does.
        QCOMPARE(texts(moved.removalTags),
                 (std::vector<std::string>{"Undo puts it back", "1 launch agents"}));

        // Helpers in the bundle and login items: both tags, the helpers' names as the tooltip.
        removal.bundledHelpers = {"Editor Helper", "Editor Agent"};
        removal.loginItems = {"Editor"};
        // An empty plan moves nothing, so the tags for data and launch agents drop out and only
        // those that do not depend on the plan remain.
        const auto nothing = ReclaimSheetContent::make(planOf({}), removal, {}, mac);
        QVERIFY(nothing.moving.empty());
        QCOMPARE(texts(nothing.removalTags),
                 (std::vector<std::string>{"Undo puts it back", "Login items go with it", "In Login Items"}));
        // Index 1 is the tag for the bundled helpers. Their names are joined by a comma in the
        // order given, not sorted.
        QCOMPARE(nothing.removalTags[1].help, std::string("Editor Helper, Editor Agent"));
        // Linux has no login items to keep or take along.
        QCOMPARE(texts(ReclaimSheetContent::make(planOf({}), removal, {}).removalTags),
                 (std::vector<std::string>{"Undo puts it back"}));

        // A plan of no app removal has no section.
        QVERIFY(ReclaimSheetContent::make(all, std::nullopt, {}).removalTags.empty());
    }

    // The rules remember a plan by its id, and the sheet shows the line only when the id of its
    // session is among those noted.
    void theWatchRuleLineOnlyUnderAPlanTheRulesOpened() {
        DiskWatchWorld world;
        auto noted = ReclaimSession::make(planOf({sized("docker.raw", 4'200'000'000)}));
        ReclaimPlan other = planOf({sized("b", 20)});
        // planOf gives every plan one id. Without this the second plan would pass for the noted
        // one and show the line too.
        other.id = "5E000000-0000-4000-8000-0000000000AA";
        auto unnoted = ReclaimSession::make(other);
        world.watch().rules().notePlan(noted->id(), "Docker", 4'200'000'000);

        ReclaimSheetModel model;
        model.setAppState(world.state.get());
        model.setSession(noted.get());
        // An absent note reads as an empty map, which is what the checks for no line look for.
        const auto note = model.review().value(QStringLiteral("watchNote")).toMap();
        QCOMPARE(note.value(QStringLiteral("source")).toString(), QStringLiteral("Docker"));
        QCOMPARE(note.value(QStringLiteral("bytes")).toDouble(), 4'200'000'000.0);
        // One decimal here, 4.2 GB, where the run titles show two for sizes of this order.
        QCOMPARE(note.value(QStringLiteral("text")).toString(),
                 QStringLiteral("+4.2 GB to confirm in Dev Caches"));
        model.setSession(unnoted.get());
        QVERIFY(model.review().value(QStringLiteral("watchNote")).toMap().isEmpty());

        // A state without the watch service: no line, no failure.
        ToolbarWorld plain;
        // plain is declared after the model and so destroyed before it. The model is set back to
        // the first world's state below and does not keep pointing to this one.
        model.setAppState(plain.state.get());
        model.setSession(noted.get());
        QVERIFY(model.review().value(QStringLiteral("watchNote")).toMap().isEmpty());

        // The line opens Dev Caches at the tool's group.
        model.setAppState(world.state.get());
        // Does three things that are checked in turn: selects the tab, tells the rules which group
        // to bring into view, and leaves no sheet open over it.
        model.openWatchRule(QStringLiteral("Docker"));
        QCOMPARE(world.state->selectedTab(), AppTab::devCaches);
        QCOMPARE(world.watch().rules().focusSource(), std::optional<std::string>("Docker"));
        QVERIFY(!world.state->activeSheet());
        plain.settle();
    }

    void theSummaryCardNeedsTheOnDeviceModel() {
        ToolbarWorld world;
        auto session = ReclaimSession::make(planOf({sized("a", 10)}));
        ReclaimSheetModel model;
        model.setAppState(world.state.get());
        model.setSession(session.get());
        // Linux has no on-device model: the card stays hidden; its caption names no Mac.
        QVERIFY(!model.review().value(QStringLiteral("summaryAvailable")).toBool());
        // The caption is filled in even while the card is hidden, so its wording can be checked on
        // a machine that never shows it.
        const auto label = model.review().value(QStringLiteral("summaryLabel")).toString();
        QVERIFY2(!label.contains(QStringLiteral("Mac")), qPrintable(label));
        QVERIFY(label.endsWith(QStringLiteral("The table below is the exact plan.")));
        world.settle();
    }

    // The names are written out by hand. A symbol newly used in the sheet has to be added here as
    // well as to the table, or this test won't notice that it is unmapped.
    void everySymbolTheSheetUsesIsMapped() {
        for (const auto* symbol :
             {"checkmark", "lock.fill", "checkmark.shield", "arrow.clockwise", "arrow.triangle.branch",
              "questionmark.circle", "sparkles", "chevron.right", "arrow.uturn.backward", "doc.on.doc",
              "bolt.horizontal", "person.crop.circle.badge.checkmark", "person.crop.circle"}) {
            // The symbol itself is the message, so a failure names the entry to add.
            QVERIFY2(Symbols::table().contains(symbol), symbol);
        }
    }
};

}  // namespace velmora::test

// Stands outside the namespace, so the class is given by its full name. This is what enters the
// tests under the name ReclaimSheet; without it they would compile but not be registered.
VELMORA_APP_TEST("ReclaimSheet", velmora::test::ReclaimSheetTests)

#include "ReclaimSheetTests.moc"
