// The duplicate planner: which files of the copies that are not kept become
// plan items, with which share of the bytes, and why the others are refused.
#include <gtest/gtest.h>

#include <map>

#include "Action/NeverReclaimedPaths.hpp"
#include "Duplicates/DuplicatePlanner.hpp"

namespace velmora {
namespace {

constexpr const char* home = "/home/u";

// Answers with the same list of open files on each call, so the planner's "in use" refusals depend
// only on the test's table and not on the processes of the machine.
class FixedOpenFiles : public OpenFileReading {
public:
    explicit FixedOpenFiles(std::vector<OpenPathUse> uses) : uses_(std::move(uses)) {}
    std::vector<OpenPathUse> snapshot() const override { return uses_; }
    bool isProcessAlive(int32_t) const override { return true; }

private:
    std::vector<OpenPathUse> uses_;
};

// A relative name is put below the home folder, an absolute one stays as it is. The file id comes
// from the path, so different paths count as different files, and a link count above 1 therefore
// always points to a name outside the copy.
DuplicateFile file(const std::string& name, std::int64_t alloc, std::uint64_t device = 1,
                   std::int64_t links = 1) {
    DuplicateFile f;
    f.path = name.starts_with('/') ? name : std::string(home) + "/" + name;
    f.size = alloc;
    f.allocSize = alloc;
    f.device = device;
    f.linkCount = links;
    f.fileID = std::hash<std::string>{}(f.path);
    return f;
}

DuplicateCopy copyOf(std::vector<DuplicateFile> files) {
    return DuplicateCopy::make(std::move(files));
}

// The parts of a plan item that the table states. The defaulted comparison lets whole lists be
// compared, which checks the order of the items too.
struct Item {
    std::string path;
    std::int64_t size;
    std::string label;
    DuplicateMode mode;
    bool operator==(const Item&) const = default;
};

TEST(DuplicatePlanner, SharesSplitTheBytesAndTheFirstTakesTheRest) {
    // 10 / 3 is 3 with 1 left over, and the first share takes it: 4 + 3 + 3 = 10. The shares must
    // add up to the total, or a plan would promise more or fewer bytes than the copy frees.
    EXPECT_EQ(DuplicatePlanner::split(10, 3), (std::vector<std::int64_t>{4, 3, 3}));
    EXPECT_EQ(DuplicatePlanner::split(9, 3), (std::vector<std::int64_t>{3, 3, 3}));
    // No files give no shares, where a plain division would be by zero.
    EXPECT_TRUE(DuplicatePlanner::split(10, 0).empty());
}

TEST(DuplicatePlanner, PlansAndRefusals) {
    const std::string h = home;
    struct Case {
        const char* name;
        std::vector<DuplicateGroup> groups;
        // Keyed by group id. A group without an entry gets its default choice, which is the clone
        // mode when the group is eligible for clones and the Trash otherwise.
        std::map<std::string, DuplicateChoice> choices;
        std::vector<OpenPathUse> open;
        // A path mapped to no facts stands for a volume that cannot be read. A path that is not
        // listed gets the same answer.
        std::map<std::string, std::optional<VolumeFacts>> volumes;  // by path read
        std::vector<Item> items;
        std::vector<DuplicatePlan::Refusal> refused;
        // The paths whose volume was asked for, in order. An empty list means the planner must not
        // ask at all, as in the Trash mode cases.
        std::vector<std::string> volumeReads;
    };
    // The last flag tells the two volumes apart for the planner: clones are planned on the first
    // and refused on the second.
    const VolumeFacts xfs{"xfs", "/", {1, 2}, true};
    const VolumeFacts ext4{"ext4", "/", {1, 2}, false};
    // The files have no dates, so copies with equally many files sort by path length, and the
    // shortest is kept unless a choice says otherwise. Items and refusals follow that order too,
    // which is why "other" is refused after "u1" and "u2". The clone set of three would be kept by
    // default for its file count, so that case names "keep" explicitly. "u2" shares device 1 with
    // "u1" and causes no second read, and "other" on device 2 is refused before any read.
    const std::vector<Case> cases{
        {"three copies, default choice without clones: the two not first go to the Trash",
         {DuplicateGroup::make(
             "g", 30, {copyOf({file("a", 30)}), copyOf({file("bb", 20)}), copyOf({file("ccc", 10)})}, false)},
         {},
         {},
         {},
         {{h + "/bb", 20, "Duplicate of a", DuplicateMode::trash},
          {h + "/ccc", 10, "Duplicate of a", DuplicateMode::trash}},
         {},
         {}},
        {"a clone set of three that is not kept shares its 10 bytes as 4, 3 and 3",
         {DuplicateGroup::make(
             "g", 10, {copyOf({file("x1", 10), file("x2", 10), file("x3", 10)}), copyOf({file("keep", 10)})},
             true)},
         {{"g", {h + "/keep", DuplicateMode::clone}}},
         {},
         {{h + "/x1", xfs}},
         {{h + "/x1", 4, "Clone of keep", DuplicateMode::clone},
          {h + "/x2", 3, "Clone of keep", DuplicateMode::clone},
          {h + "/x3", 3, "Clone of keep", DuplicateMode::clone}},
         {},
         {h + "/x1"}},
        {"a kept path that is no copy keeps the first copy; labels name the kept file",
         {DuplicateGroup::make("g", 5, {copyOf({file("first", 5)}), copyOf({file("second", 5)})}, false)},
         {{"g", {h + "/elsewhere", DuplicateMode::trash}}},
         {},
         {},
         {{h + "/second", 5, "Duplicate of first", DuplicateMode::trash}},
         {},
         {}},
        {"Trash before hard link; a hard link in either mode; every file refused gives no plan",
         {DuplicateGroup::make("g", 5,
                               {copyOf({file("k", 5)}), copyOf({file("linked", 5, 1, 2)}),
                                copyOf({file(h + "/.local/share/Trash/files/t", 5, 1, 2)})},
                               false),
          DuplicateGroup::make("h", 5, {copyOf({file("k2", 5)}), copyOf({file("linked2", 5, 1, 2)})}, true)},
         {},
         {},
         {},
         {},
         {{h + "/linked", "A hard link"},
          {h + "/.local/share/Trash/files/t", "In the Trash"},
          {h + "/linked2", "A hard link"}},
         {}},
        {"in use by another process, but not by the planner's own",
         {DuplicateGroup::make(
             "g", 5, {copyOf({file("k", 5)}), copyOf({file("busy", 5)}), copyOf({file("mine", 5)})}, false)},
         {},
         {{77, "sleep", h + "/busy"}, {4242, "velmora", h + "/mine"}},
         {},
         {{h + "/mine", 5, "Duplicate of k", DuplicateMode::trash}},
         {{h + "/busy", "In use by sleep"}},
         {}},
        {"clone mode: another device is refused unread; an unreadable volume is read once per device",
         {DuplicateGroup::make("g", 5,
                               {copyOf({file("k", 5)}), copyOf({file("other", 5, 2)}),
                                copyOf({file("u1", 5)}), copyOf({file("u2", 5)})},
                               true)},
         {},
         {},
         {{h + "/u1", std::nullopt}},
         {},
         {{h + "/u1", "Not on a volume that can make clones"},
          {h + "/u2", "Not on a volume that can make clones"},
          {h + "/other", "On another volume than the kept copy"}},
         {h + "/u1"}},
        {"clone mode on a volume that cannot clone, and a synced folder",
         {DuplicateGroup::make("g", 5, {copyOf({file("k", 5)}), copyOf({file("plain", 5)})}, true),
          DuplicateGroup::make(
              "s", 5, {copyOf({file("k3", 5, 3)}), copyOf({file("Library/CloudStorage/Box/s", 5, 3)})},
              true)},
         {},
         {},
         {{h + "/plain", ext4}, {h + "/Library/CloudStorage/Box/s", xfs}},
         {},
         {{h + "/plain", "Not on a volume that can make clones"},
          {h + "/Library/CloudStorage/Box/s", "In a synced folder"}},
         {h + "/plain", h + "/Library/CloudStorage/Box/s"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by the planner's volume callback below and created anew for each case, so reads
        // of one case cannot show up in the next.
        std::vector<std::string> reads;
        // 4242 is the planner's own process id: "mine", held open by it, is planned, while "busy",
        // held by process 77, is refused. The fixed clock and id make the plan's stamp comparable.
        DuplicatePlanner planner(
            home, std::make_shared<FixedOpenFiles>(c.open), 4242,
            NeverReclaimedPaths(home, "/data/index.sqlite"),
            [&](const std::string& path) {
                reads.push_back(path);
                const auto found = c.volumes.find(path);
                return found == c.volumes.end() ? std::nullopt : found->second;
            },
            [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1000)); },
            [] { return std::string("PLAN-ID"); });
        const auto result = planner.plan("scan-1", c.groups, c.choices);
        // Checked before looking for a plan, because refusals must be reported even when nothing
        // was left to plan.
        EXPECT_EQ(result.refused, c.refused);
        // Compares number and order of the reads, so a lost cache per device would fail here.
        EXPECT_EQ(reads, c.volumeReads);
        // With nothing to do there is no plan at all, instead of a plan without items. The checks
        // below would read an empty optional, so the case ends here.
        if (c.items.empty()) {
            EXPECT_FALSE(result.plan.has_value());
            continue;
        }
        // A failure has to stop the test, since the lines below dereference the plan.
        ASSERT_TRUE(result.plan.has_value());
        // The plan names every copy it left out for its review, with the reason.
        std::vector<DuplicatePlan::Refusal> named;
        for (const auto& left : result.plan->leftOut) named.push_back({left.path, left.message});
        EXPECT_EQ(named, c.refused);
        EXPECT_EQ(result.plan->id, "PLAN-ID");
        EXPECT_EQ(result.plan->scanId, "scan-1");
        EXPECT_EQ(result.plan->createdAt, std::chrono::system_clock::time_point(std::chrono::seconds(1000)));
        std::vector<Item> items;
        for (const auto& item : result.plan->items) {
            // Each item has to ask for confirmation and carry the duplicate command, whichever
            // mode removes it.
            EXPECT_EQ(item.safety, ReclaimSafety::confirm);
            EXPECT_EQ(item.cleanCommand.kind, CleanCommand::Kind::duplicate);
            // The label is the first part of the item's source; the mode sits in the command,
            // because that is where the choice between Trash and clone is carried out.
            items.push_back({*item.filePath(), item.sizeBytes, item.source.first, item.cleanCommand.mode});
        }
        EXPECT_EQ(items, c.items);
    }
}

// A copy that is Velmora's own file or lies in the Trash is never planned:
// the index in use (its write-ahead log, wherever the index lives), the
// change journal in ~/.velmora and a file in the Trash are refused with
// their sentences, and the plan lists what the never-reclaimed rules left out.
TEST(DuplicatePlanner, CopiesThatAreNeverReclaimedAreRefused) {
    const std::string h = home;
    const std::string wal = "/data/velmora/index.sqlite-wal";
    // Without dates the shortest path is kept: "Music/kept.bin" with 22 characters including the
    // home folder. The others follow by length, 26 for the download, 30 for the log, 35 for the
    // journal and 47 for the Trash, and the refusals below come in that same order.
    const auto group = DuplicateGroup::make(
        "g", 40,
        {copyOf({file("Music/kept.bin", 40)}), copyOf({file(wal, 40)}),
         copyOf({file(".local/share/Trash/files/old-backup.tar", 40)}),
         copyOf({file(".velmora/run/changes.sqlite", 40)}), copyOf({file("Downloads/copy.bin", 40)})},
        false);
    // The index path given here has no "-wal" ending, so the log is only recognised if the rule
    // covers the files beside the index. The group is not eligible for clones, so the volume
    // callback has nothing to decide.
    DuplicatePlanner planner(home, std::make_shared<FixedOpenFiles>(std::vector<OpenPathUse>{}), 4242,
                             NeverReclaimedPaths(home, "/data/velmora/index.sqlite"),
                             [](const std::string&) { return std::nullopt; });
    const auto result = planner.plan("scan-1", {group}, {});
    ASSERT_TRUE(result.plan.has_value());
    // Must hold before the first item is read by its index.
    ASSERT_EQ(result.plan->items.size(), 1u);
    EXPECT_EQ(result.plan->items[0].filePath(), h + "/Downloads/copy.bin");
    EXPECT_EQ(result.refused, (std::vector<DuplicatePlan::Refusal>{
                                  {wal, "Velmora's own index is never reclaimed by Velmora."},
                                  {h + "/.velmora/run/changes.sqlite", "Velmora's own index"},
                                  {h + "/.local/share/Trash/files/old-backup.tar", "In the Trash"}}));
    // Only the refusal that comes from the never-reclaimed paths is listed here. The journal and
    // the file in the Trash are refused by other rules and appear among the refusals alone.
    EXPECT_EQ(result.plan->neverReclaimed,
              (std::vector<LeftOutPath>{{wal, "Velmora's own index is never reclaimed by Velmora."}}));
}

// Copies inside a local model store are listed in their group but never
// planned: the model library's keep-one rule decides which tool's copy goes,
// so no tool loses its model to a duplicate plan.
TEST(DuplicatePlanner, CopiesInsideModelStoresAreLeftToTheModelLibrary) {
    const std::string h = home;
    const std::string blob = h + "/.ollama/models/blobs/sha256-6a0746a1ec1a";
    const std::string studio = h + "/.lmstudio/models/lmstudio-community/Llama-3-8B/Llama-3-8B-Q4_K_M.gguf";
    const std::string plain = h + "/Downloads/Llama-3-8B-Q4_K_M.gguf";
    // The third store holds none of the copies; a store without duplicates must not change the
    // result.
    const std::vector<ModelStoreRoot> stores{{ModelTool::ollama, h + "/.ollama/models"},
                                             {ModelTool::lmStudio, h + "/.lmstudio/models"},
                                             {ModelTool::huggingFace, h + "/.cache/huggingface/hub"}};
    // The day counts from 1970 and becomes seconds by 86400. All files have 4000 bytes and each
    // copy has one file, so the modified date alone decides which copy is kept.
    const auto fileAt = [](const std::string& path, std::int64_t day) {
        auto f = file(path, 4000);
        f.modifiedAt = dateFromUnix(static_cast<long long>(day) * 86400, 0);
        return f;
    };
    const DuplicatePlan::Refusal leftBlob{blob, "In Ollama's model store, left to the model library"};
    const DuplicatePlan::Refusal leftStudio{studio, "In LM Studio's model store, left to the model library"};
    struct Case {
        const char* name;
        DuplicateGroup group;
        std::map<std::string, DuplicateChoice> choices;
        std::vector<std::string> planned;
        std::vector<DuplicatePlan::Refusal> refused;
    };
    // The lowest day is the oldest copy and so the default one to keep: 1, 2, 3 keeps the blob,
    // and 2, 3, 1 keeps the plain copy.
    const auto group = [&](int blobDay, int studioDay, int plainDay) {
        return DuplicateGroup::make("g", 4000,
                                    {copyOf({fileAt(blob, blobDay)}), copyOf({fileAt(studio, studioDay)}),
                                     copyOf({fileAt(plain, plainDay)})},
                                    false);
    };
    // A store copy that is kept is not refused, since nothing would happen to it; only store
    // copies that would have to go are. In the second case both have to stay, which leaves nothing
    // to plan.
    const std::vector<Case> cases{
        {"the blob is kept by default: the plain copy goes, LM Studio's stays",
         group(1, 2, 3),
         {},
         {plain},
         {leftStudio}},
        {"the plain copy is kept by default: both store copies stay",
         group(2, 3, 1),
         {},
         {},
         {leftBlob, leftStudio}},
        {"keeping LM Studio's copy leaves the blob too",
         group(1, 2, 3),
         {{"g", {studio, DuplicateMode::trash}}},
         {plain},
         {leftBlob}},
    };
    for (const auto& c : cases) {
        DuplicatePlanner planner(home, std::make_shared<FixedOpenFiles>(std::vector<OpenPathUse>{}), 4242,
                                 NeverReclaimedPaths(home, "/data/index.sqlite"));
        // The stores are not part of the constructor, so they have to be set before plan is
        // called.
        planner.setModelStores(stores);
        const auto result = planner.plan("scan-1", {c.group}, c.choices);
        std::vector<std::string> planned;
        // The second case gives no plan, and the list then stays empty, which is what its row
        // expects.
        if (result.plan) {
            for (const auto& item : result.plan->items) planned.push_back(*item.filePath());
        }
        EXPECT_EQ(planned, c.planned) << c.name;
        EXPECT_EQ(result.refused, c.refused) << c.name;
    }
}

// The stores are the model detectors' own folders; a path only counts below one.
TEST(DuplicatePlanner, ModelStoreRootsAreTheDetectorsFolders) {
    const std::string h = home;
    // The variable moves the hub to /data/hub. The usual folder below the home folder then no
    // longer counts as a store, as the check on .cache shows.
    DetectorEnvironment environment(h, {{"HF_HUB_CACHE", "/data/hub"}}, {}, "/tmp", 0);
    const auto roots = ModelStoreRoots::of(environment);
    EXPECT_EQ(ModelStoreRoots::holding(h + "/.ollama/models/blobs/sha256-1", roots), ModelTool::ollama);
    EXPECT_EQ(ModelStoreRoots::holding("/data/hub/models--x/blobs/1", roots), ModelTool::huggingFace);
    EXPECT_EQ(ModelStoreRoots::holding(h + "/.docker/models/blobs/sha256/1", roots), ModelTool::dockerModels);
    // The root itself is not inside the store.
    EXPECT_EQ(ModelStoreRoots::holding(h + "/.ollama/models", roots), std::nullopt);
    // The match has to end at a slash. A plain text prefix would take "models-old" for a part of
    // "models".
    EXPECT_EQ(ModelStoreRoots::holding(h + "/.ollama/models-old/x", roots), std::nullopt);
    EXPECT_EQ(ModelStoreRoots::holding(h + "/.cache/huggingface/hub/models--x/1", roots), std::nullopt);
    EXPECT_EQ(ModelStoreRoots::holding(h + "/Downloads/model.gguf", roots), std::nullopt);
}

}  // namespace
}  // namespace velmora
