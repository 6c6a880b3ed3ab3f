/*
 * Builds ModelLibrary from hand-made rows and checks which rows become entries, how shared weights
 * join entries into duplicate groups, and which paths may be removed when one tool is kept. Links
 * between rows travel as JSON in duplicatesJSON, which annotate() writes and build() reads back. A
 * link has an effect when the row it points at is among the rows given to the same build. Entries
 * come out largest first, so the sizes chosen in a case also fix the indexes it uses.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ModelLibrary/ModelLibrary.hpp"

namespace velmora {
namespace {

constexpr int64_t GB = 1'000'000'000;

DevCacheRecord libraryRow(const std::string& detector, const std::string& path, int64_t size,
                   std::optional<std::string> label = std::nullopt) {
    DevCacheRecord r;
    r.scanId = "S";
    r.detectorName = detector;
    r.path = path;
    r.sizeBytes = size;
    r.safety = "confirm";
    r.cleanCommandJSON = R"({"removeDirectory":{}})";
    r.label = std::move(label);
    return r;
}

// Marks the row as the duplicate finder does: its weight count and links.
void annotate(DevCacheRecord& r, int64_t weightCount, const std::vector<DevCacheDuplicates::Entry>& links) {
    // The count covers the row's weight files whether linked or not. A count above the number of
    // linked files means that some file has no known copy, and keepOnePaths() then leaves the row
    // in place.
    r.duplicatesJSON = DevCacheDuplicates{weightCount, links}.toJSON().dump();
}

DevCacheDuplicates::Entry link(const std::string& weightPath, const std::string& weight, int64_t bytes,
                               const std::string& detector, const std::string& path) {
    // The fields are positional: weightPath is the file inside the annotated row, weight is the
    // key that equal files share, and detector and path name the other row that holds a copy.
    return {weightPath, weight, bytes, detector, path};
}

std::vector<std::string> paths(const std::vector<ModelLibraryEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.path);
    return out;
}

TEST(ModelLibrary, SelectsOnlyRowsThatStandForOneModel) {
    auto withMembers = libraryRow("Ollama", "/o/blobs", 5);
    withMembers.membersJSON = R"([{"path":"/o/blobs/x","sizeBytes":5}])";
    auto emptyMembers = libraryRow("DockerModels", "/d/m", 5);
    // An empty text counts as having no members, while the filled list above marks a row that
    // stands for many blobs.
    emptyMembers.membersJSON = "";
    const std::vector<std::pair<DevCacheRecord, bool>> cases{
        {libraryRow("Ollama", "/o/blobs", 5, "Unreferenced blobs"), false},
        {libraryRow("Ollama", "/o/manifests/r/l/x/latest", 5), true},
        {libraryRow("LMStudio", "/l/cache", 5, "App cache"), false},
        {libraryRow("LMStudio", "/l/models/p/m", 5, "p/m"), true},
        {libraryRow("HuggingFace", "/h/hub/models--org--name", 5, "org/name"), true},
        {libraryRow("HuggingFace", "/h/hub/datasets--org--set", 5), false},
        {libraryRow("HuggingFace", "/h/hub/models--org--name/snapshots", 5), false},
        {libraryRow("DockerModels", "/d/manifests/sha256/abc", 5), true},
        {libraryRow("Node", "/n", 5), false},
        {libraryRow("ollama", "/o/x", 5), false},
        {withMembers, false},
        {emptyMembers, true},
    };
    // Detector names are matched exactly, so "ollama" is refused. For Hugging Face the last path
    // component decides: models--org--name is listed, but neither a datasets-- folder nor the
    // snapshots folder inside a model is.
    for (const auto& [record, listed] : cases) {
        EXPECT_EQ(ModelLibrary::tool(record).has_value(), listed) << record.detectorName << " " << record.path;
    }
    const auto library = ModelLibrary::build({libraryRow("Ollama", "/o/manifests/r/l/x/latest", 5)}, {});
    ASSERT_EQ(library.entries.size(), 1u);
    // With no label, the name is the last component of the path; with no probe, the date stays
    // empty.
    EXPECT_EQ(library.entries[0].name, "latest");
    EXPECT_EQ(library.entries[0].tool, ModelTool::ollama);
    EXPECT_FALSE(library.entries[0].date);
}

TEST(ModelLibrary, MLXByNameOrProbe) {
    // MLX has to stand as a word of its own between separators, in upper or lower case, so
    // mlxcommunity-llama does not count.
    EXPECT_TRUE(ModelLibrary::nameLooksMLX("Qwen2.5-7B-Instruct-MLX-4bit"));
    EXPECT_TRUE(ModelLibrary::nameLooksMLX("Llama-3-8B-MLX"));
    EXPECT_TRUE(ModelLibrary::nameLooksMLX("mlx"));
    EXPECT_FALSE(ModelLibrary::nameLooksMLX("mlxcommunity-llama"));
    EXPECT_FALSE(ModelLibrary::nameLooksMLX("llama-3-8b"));

    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    // Each entry has one reason to be marked: the first fails the name rule and is marked by its
    // probe, the second has no probe and is marked by its name.
    const auto library = ModelLibrary::build(
        {libraryRow("HuggingFace", "/h/models--mlxcommunity-llama", 2, "mlxcommunity-llama"),
         libraryRow("LMStudio", "/l/p/Llama-3-8B-MLX", 1, "p/Llama-3-8B-MLX")},
        {{"/h/models--mlxcommunity-llama", {when, true}}});
    ASSERT_EQ(library.entries.size(), 2u);
    EXPECT_TRUE(library.entries[0].isMLX);
    EXPECT_EQ(library.entries[0].date, when);
    EXPECT_TRUE(library.entries[1].isMLX);
    EXPECT_FALSE(ModelLibrary::build({libraryRow("HuggingFace", "/h/models--x", 2, "x")}, {}).entries[0].isMLX);
}

TEST(ModelLibrary, EntriesOfEqualSizeStandInPathOrder) {
    const auto library = ModelLibrary::build(
        {libraryRow("Ollama", "/b", 5), libraryRow("Ollama", "/a", 5), libraryRow("Ollama", "/c", 9)}, {});
    // Size 9 goes first, and the two of size 5 are then ordered by path, against their order in
    // the input.
    EXPECT_EQ(paths(library.entries), (std::vector<std::string>{"/c", "/a", "/b"}));
    EXPECT_EQ(library.storedBytes(), 19);
    EXPECT_EQ(library.duplicateBytes(), 0);
}

TEST(ModelLibrary, TwoToolsSharingOneWeightFormAGroup) {
    auto a = libraryRow("LMStudio", "/l/a", 5 * GB, "a");
    auto b = libraryRow("HuggingFace", "/h/models--b", 4 * GB, "b");
    // Row a has two weight files and a link for one of them, row b has one file and a link for it.
    // This difference decides the removals below.
    annotate(a, 2, {link("/l/a/w.gguf", "W", 4 * GB, "HuggingFace", "/h/models--b")});
    annotate(b, 1, {link("/h/models--b/blobs/w", "W", 4 * GB, "LMStudio", "/l/a")});
    const auto library = ModelLibrary::build({b, a}, {});
    ASSERT_EQ(library.duplicateGroups.size(), 1u);
    const auto& group = library.duplicateGroups[0];
    EXPECT_EQ(paths(group.entries), (std::vector<std::string>{"/l/a", "/h/models--b"}));
    // One weight of 4 GB is stored twice, so one copy is extra. The rows add up to 9 GB, and
    // without that copy 5 GB remain as the total.
    EXPECT_EQ(group.extraBytes, 4 * GB);
    EXPECT_EQ(group.tools(), (std::vector<ModelTool>{ModelTool::lmStudio, ModelTool::huggingFace}));
    EXPECT_EQ(library.duplicateBytes(), 4 * GB);
    EXPECT_EQ(library.totalBytes(), 5 * GB);
    EXPECT_EQ(library.entries[0].otherTools(), std::vector<ModelTool>{ModelTool::huggingFace});
    EXPECT_TRUE(library.group(library.entries[1]));

    // B's one weight file has a copy in A: keeping LM Studio removes B.
    EXPECT_EQ(library.keepOnePaths(group, ModelTool::lmStudio, {}), std::set<std::string>{"/h/models--b"});
    // A holds a second weight file that nothing else has: keeping Hugging Face removes nothing.
    EXPECT_TRUE(library.keepOnePaths(group, ModelTool::huggingFace, {}).empty());
    // Ollama has no entry in this group, so there would be no kept copy and nothing may go.
    EXPECT_TRUE(library.keepOnePaths(group, ModelTool::ollama, {}).empty());
    // The last argument holds paths to leave out. With b's path in it, no candidate is left.
    EXPECT_TRUE(library.keepOnePaths(group, ModelTool::lmStudio, {"/h/models--b"}).empty());

    // If B had two weight files while its links cover one, it must stay.
    annotate(b, 2, {link("/h/models--b/blobs/w", "W", 4 * GB, "LMStudio", "/l/a")});
    // The links are read while building, so the changed row needs a new library and the group
    // taken from it.
    const auto second = ModelLibrary::build({b, a}, {});
    EXPECT_TRUE(second.keepOnePaths(second.duplicateGroups[0], ModelTool::lmStudio, {}).empty());
}

TEST(ModelLibrary, OneWeightInThreeToolsCountsTwice) {
    auto a = libraryRow("Ollama", "/o", 3 * GB);
    auto b = libraryRow("LMStudio", "/l", 2 * GB);
    auto c = libraryRow("DockerModels", "/d", 1 * GB);
    annotate(a, 1, {link("/o/w", "W", GB, "LMStudio", "/l"), link("/o/w", "W", GB, "DockerModels", "/d")});
    annotate(b, 1, {link("/l/w", "W", GB, "Ollama", "/o"), link("/l/w", "W", GB, "DockerModels", "/d")});
    annotate(c, 1, {link("/d/w", "W", GB, "Ollama", "/o"), link("/d/w", "W", GB, "LMStudio", "/l")});
    const auto library = ModelLibrary::build({a, b, c}, {});
    ASSERT_EQ(library.duplicateGroups.size(), 1u);
    // Six links describe the same weight W. It has three copies of 1 GB and one of them must stay,
    // so 2 GB are extra; adding up the links would count too much.
    EXPECT_EQ(library.duplicateGroups[0].extraBytes, 2 * GB);
    EXPECT_EQ(library.duplicateGroups[0].entries.size(), 3u);
    // Keeping Ollama, both other copies can go: Ollama's copy stays.
    EXPECT_EQ(library.keepOnePaths(library.duplicateGroups[0], ModelTool::ollama, {}),
              (std::set<std::string>{"/l", "/d"}));
}

TEST(ModelLibrary, AChoiceThatWouldLeaveAWeightWithoutACopyIsRefused) {
    // A (kept) and B share weight 1; B and C share weight 2. B holds both.
    auto a = libraryRow("Ollama", "/a", 1 * GB);
    auto b = libraryRow("LMStudio", "/b", 3 * GB);
    auto c = libraryRow("HuggingFace", "/h/models--c", 2 * GB);
    annotate(a, 1, {link("/a/w1", "W1", GB, "LMStudio", "/b")});
    annotate(b, 2, {link("/b/w1", "W1", GB, "Ollama", "/a"), link("/b/w2", "W2", GB, "HuggingFace", "/h/models--c")});
    annotate(c, 1, {link("/h/models--c/w2", "W2", GB, "LMStudio", "/b")});
    const auto library = ModelLibrary::build({a, b, c}, {});
    // Rows a and c share no weight, yet they land in one group because b is linked to both.
    ASSERT_EQ(library.duplicateGroups.size(), 1u);
    // Row b may go, as W1 stays in a and W2 stays in c. Row c must then stay: the other copy of W2
    // was in b, and removing both would lose it. Each removal therefore has to be judged against
    // the copies that are left after the earlier ones.
    EXPECT_EQ(library.keepOnePaths(library.duplicateGroups[0], ModelTool::ollama, {}), std::set<std::string>{"/b"});
}

TEST(ModelLibrary, OldRowsAreLinkedThroughTheirNoteSentence) {
    auto ollama = libraryRow("Ollama", "/o/manifests/r/l/llama3/latest", 4 * GB, "llama3:latest");
    // This row has no duplicatesJSON, so the link is taken from the last sentence, whose tool and
    // name lead to the LM Studio row.
    ollama.note = "Removed with ollama rm llama3:latest. Same weights also stored by LM Studio (llama3).";
    auto lm = libraryRow("LMStudio", "/l/llama3", 5 * GB, "llama3");
    const auto library = ModelLibrary::build({ollama, lm}, {});
    ASSERT_EQ(library.duplicateGroups.size(), 1u);
    EXPECT_EQ(library.duplicateGroups[0].extraBytes, 4 * GB);
    // Ollama's row is the smaller one, 4 GB against 5 GB, hence index 1.
    const auto& entry = library.entries[1];
    ASSERT_EQ(entry.links.size(), 1u);
    EXPECT_EQ(entry.links[0].weightPath, "");
    // The note names no weight file, so the path stays empty and a key made of both row paths
    // stands in for the weight.
    EXPECT_EQ(entry.links[0].weight, "legacy:/l/llama3|/o/manifests/r/l/llama3/latest");
    EXPECT_EQ(entry.links[0].detector, "LMStudio");
    EXPECT_FALSE(entry.weightCount);
    for (auto tool : {ModelTool::ollama, ModelTool::lmStudio}) {
        // With no weight count it cannot be shown that each file has a copy, so such a group is
        // displayed but neither choice removes anything.
        EXPECT_TRUE(library.keepOnePaths(library.duplicateGroups[0], tool, {}).empty());
    }

    // A broken annotation is not rebuilt from the note.
    ollama.duplicatesJSON = "{broken";
    const auto broken = ModelLibrary::build({ollama, lm}, {});
    EXPECT_TRUE(broken.duplicateGroups.empty());
    EXPECT_TRUE(broken.entries[1].links.empty());
    EXPECT_FALSE(broken.entries[1].weightCount);
}

TEST(ModelLibrary, LinksToOneToolOnlyOrToUnknownRowsMakeNoGroup) {
    auto a = libraryRow("Ollama", "/a", 2);
    auto b = libraryRow("Ollama", "/b", 1);
    // The first link stays within Ollama and the second points at a row that is not in the input.
    // A group needs entries of two different tools, and neither link supplies that.
    annotate(a, 1, {link("/a/w", "W", 1, "Ollama", "/b"), link("/a/w", "W", 1, "LMStudio", "/gone")});
    const auto library = ModelLibrary::build({a, b}, {});
    EXPECT_TRUE(library.duplicateGroups.empty());
}

}  // namespace
}  // namespace velmora
