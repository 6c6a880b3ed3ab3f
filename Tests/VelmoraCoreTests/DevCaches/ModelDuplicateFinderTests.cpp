/*
 * Feeds model locations with real weight files to the duplicate finder and checks the notes and
 * entries it adds. annotate() compares weights across tools and returns the locations in their
 * given order, marking each side of a match with the other; parseNote() turns the sentence in such
 * a note back into names and labels. The files are written first, since the finder reads them from
 * disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DevCaches/ModelDuplicateFinder.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace {

constexpr size_t MiB = 1'048'576;

DevCacheLocation model(const std::string& detector, const std::string& path, std::optional<std::string> label,
                       std::vector<std::string> weights) {
    DevCacheLocation l;
    l.detectorName = detector;
    l.path = path;
    l.label = std::move(label);
    l.weightFiles = std::move(weights);
    return l;
}

// Three MiB: head, a middle byte, tail.
std::string bigFile(char head, char middle, char tail) {
    // The first two MiB are head except for one byte at offset 1,048,586, which lies in the second
    // MiB, and the last MiB is all tail. Files that differ in middle alone therefore agree in
    // size, first MiB and last MiB.
    std::string data(3 * MiB, head);
    data[MiB + 10] = middle;
    std::fill(data.end() - MiB, data.end(), tail);
    return data;
}

}  // namespace

TEST(ModelDuplicateFinder, MarksBothToolsAndNamesEachOther) {
    TempDir dir;
    writeFile(dir / "lms/p/m/model.gguf", bigFile('a', 'x', 'z'));
    writeFile(dir / "hf/blobs/1", bigFile('a', 'y', 'z'));  // differs only in the middle
    writeFile(dir / "hf/blobs/extra", "different");
    const auto in = std::vector{
        model("LMStudio", (dir / "lms/p/m").string(), "p/m", {(dir / "lms/p/m/model.gguf").string()}),
        model("HuggingFace", (dir / "hf").string(), "org/name",
              {(dir / "hf/blobs/1").string(), (dir / "hf/blobs/1").string(), (dir / "hf/blobs/extra").string(),
               (dir / "hf/vanished").string()}),
    };
    auto out = ModelDuplicateFinder::annotate(in);
    ASSERT_EQ(out.size(), 2u);
    // Notes use the tool's display name, "LM Studio", while the entry further down keeps the
    // detector name "LMStudio".
    EXPECT_EQ(out[1].note, "Same weights also stored by LM Studio (p/m).");
    EXPECT_EQ(out[0].note, "Same weights also stored by Hugging Face (org/name).");
    ASSERT_TRUE(out[1].duplicates);
    EXPECT_EQ(out[1].duplicates->weightCount, 2);
    // The extra blob has no twin, so it counts as a weight but gives no entry.
    ASSERT_EQ(out[1].duplicates->entries.size(), 1u);
    const auto& entry = out[1].duplicates->entries[0];
    EXPECT_EQ(entry.weightPath, (dir / "hf/blobs/1").string());
    EXPECT_EQ(entry.weight.size(), 64u);
    EXPECT_EQ(entry.bytes, static_cast<int64_t>(3 * MiB));
    EXPECT_EQ(entry.detector, "LMStudio");
    EXPECT_EQ(entry.path, (dir / "lms/p/m").string());
    EXPECT_EQ(ModelDuplicateFinder::parseNote(out[1].note), (std::vector<ModelDuplicateRef>{{"LM Studio", "p/m"}}));
}

TEST(ModelDuplicateFinder, LeavesAloneWhatIsNoSecondCopy) {
    TempDir dir;
    writeFile(dir / "a/w", bigFile('a', 'x', 'z'));
    writeFile(dir / "b/w", bigFile('a', 'x', 'y'));  // last MiB differs
    writeFile(dir / "c/w", bigFile('a', 'x', 'z'));
    fs::create_directories(dir / "d");
    fs::create_hard_link(dir / "a/w", dir / "d/w");
    // Same content twice in one tool, a different tail in another, and one file through two tools.
    const std::vector in{
        model("Ollama", (dir / "a").string(), std::nullopt, {(dir / "a/w").string()}),
        model("LMStudio", (dir / "b").string(), std::nullopt, {(dir / "b/w").string()}),
        model("Ollama", (dir / "c").string(), std::nullopt, {(dir / "c/w").string()}),
    };
    // a and c match but belong to the same detector, and b differs within the compared tail, so
    // nothing is marked and the input comes back unchanged.
    EXPECT_EQ(ModelDuplicateFinder::annotate(in), in);
    // A hard link is a second name for one file and takes no second copy's space, so equal content
    // across two tools is not enough to count as a duplicate.
    const std::vector linked{
        model("Ollama", (dir / "a").string(), std::nullopt, {(dir / "a/w").string()}),
        model("HuggingFace", (dir / "d").string(), std::nullopt, {(dir / "d/w").string()}),
    };
    EXPECT_EQ(ModelDuplicateFinder::annotate(linked), linked);
}

TEST(ModelDuplicateFinder, KeepsAnOldNoteAndNamesEveryOtherOnce) {
    TempDir dir;
    // The digit at p[2] sets both length and content: names ending in 1 hold ten "1" characters,
    // those ending in 2 hold twenty "2" characters. So h/1, o/1 and l/1 are equal, as are h/2 and
    // o/2.
    for (const char* p : {"h/1", "h/2", "o/1", "o/2", "l/1"}) writeFile(dir / p, std::string(p[2] == '1' ? 10 : 20, p[2]));
    auto hf = model("HuggingFace", (dir / "h").string(), std::nullopt, {(dir / "h/1").string(), (dir / "h/2").string()});
    hf.note = "2 old revisions.";
    const auto out = ModelDuplicateFinder::annotate(
        {hf, model("Ollama", (dir / "o").string(), std::nullopt, {(dir / "o/1").string(), (dir / "o/2").string()}),
         model("LMStudio", (dir / "l").string(), std::nullopt, {(dir / "l/1").string()})});
    ASSERT_TRUE(out[0].duplicates);
    EXPECT_EQ(out[0].duplicates->weightCount, 2);
    EXPECT_EQ(out[0].duplicates->entries.size(), 3u);  // 1 with Ollama and LM Studio, 2 with Ollama
    // The old note stays in front. Ollama has two of the three entries but is named once, and
    // without a label the folder's last path part, "o" or "l", stands in.
    EXPECT_EQ(out[0].note, "2 old revisions. Same weights also stored by Ollama (o), LM Studio (l).");
    EXPECT_EQ(ModelDuplicateFinder::parseNote(out[0].note),
              (std::vector<ModelDuplicateRef>{{"Ollama", "o"}, {"LM Studio", "l"}}));
}

TEST(ModelDuplicateFinder, ParseNote) {
    EXPECT_TRUE(ModelDuplicateFinder::parseNote(std::nullopt).empty());
    EXPECT_TRUE(ModelDuplicateFinder::parseNote("No duplicates here.").empty());
    EXPECT_EQ(ModelDuplicateFinder::parseNote(
                  "Old. Same weights also stored by LM Studio (p/m), Hugging Face (org/name)."),
              (std::vector<ModelDuplicateRef>{{"LM Studio", "p/m"}, {"Hugging Face", "org/name"}}));
    // A piece without an opening bracket is dropped, and reading goes on with the next one.
    EXPECT_EQ(ModelDuplicateFinder::parseNote("Same weights also stored by nothing), Ollama (x)."),
              (std::vector<ModelDuplicateRef>{{"Ollama", "x"}}));
}
