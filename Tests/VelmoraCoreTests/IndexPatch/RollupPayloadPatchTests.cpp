/*
 * Checks how a folder's rollup payload is decoded, edited and encoded again. The payloads come
 * from a small in-memory builder tree or are written value by value with PayloadWriter, so no
 * index store is involved. The rule behind the figures is that a payload lists at most 64 files by
 * name in top and folds the others into restBytes and restCategory, so fileCount can exceed
 * top.size(). The removal and addition tests check that the count, the list and the rest still
 * agree after an edit.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "StorageMap/DirectoryRollupBuilder.hpp"
#include "StorageMap/PayloadWriter.hpp"
#include "StorageMap/RollupPayload.hpp"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A folder /d with `files` own files of 1000, 2000, ... bytes, categories cycling.
DirectoryRollupBuilder folderWithFiles(int files) {
    DirectoryRollupBuilder builder;
    builder.addRow(1, "/d", 0, true, 6);
    // The subfolder gives /d a descendant even when files is 0, which the hasDescendants check
    // relies on.
    builder.addRow(2, "/d/sub", 4096, true, 6);
    for (int i = 0; i < files; ++i) {
        // Size and name rise together, and the three-digit padding keeps the names in numeric
        // order, so the index alone tells which files are listed. For example, i = 8 gives f008
        // with 9000 bytes in category 1.
        builder.addRow(3 + i, fmt::format("/d/f{:03}", i), (i + 1) * 1000, false, i % 7);
    }
    DirectoryRollupBuilder::finalize(builder.root());
    return builder;
}

Bytes payloadOf(DirectoryRollupBuilder& builder) {
    return DirectoryRollupBuilder::payload(*builder.root().children.at("d"));
}

TEST(RollupPayloadPatch, DecodesAndEncodesTheBuilderPayloadsUnchanged) {
    // The counts sit on both sides of the limit: 64 files are all listed, 65 leave one in the rest
    // and 200 leave 136.
    for (const int files : {0, 1, 63, 64, 65, 200}) {
        auto builder = folderWithFiles(files);
        const auto bytes = payloadOf(builder);
        const auto payload = RollupPayload::decode(bytes);
        ASSERT_TRUE(payload) << files;
        EXPECT_EQ(payload->encoded(), bytes) << files;
        EXPECT_EQ(payload->fileCount, files);
        EXPECT_EQ(payload->top.size(), std::min<std::size_t>(files, 64));
        EXPECT_TRUE(payload->hasDescendants);
        EXPECT_TRUE(payload->ownRowIsDirectory);
    }
}

TEST(RollupPayloadPatch, UnreadablePayloadsGiveNothing) {
    // With 65 files one is unlisted, so the good payload carries a rest that the "rest cut off"
    // case can damage.
    auto builder = folderWithFiles(65);
    const auto good = payloadOf(builder);
    PayloadWriter tooManyListed;
    for (const std::uint64_t v : {1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /*fileCount*/ 1, /*top*/ 2}) {
        tooManyListed.unsigned_(v);
    }
    PayloadWriter badSlot;
    for (const std::uint64_t v : {1, 7, 2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1}) badSlot.unsigned_(v);
    badSlot.string("x");
    badSlot.signed_(1);
    // 7 is the first slot value past the accepted range; the single listed entry is otherwise
    // filled in.
    badSlot.unsigned_(7);
    const std::vector<std::pair<std::string, Bytes>> cases{
        {"empty", {}},
        {"first value not 1", Bytes{0x02, 0x07, 0x00}},
        {"version not 7", Bytes{0x01, 0x06, 0x00}},
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"rest cut off", Bytes(good.begin(), good.end() - 3)},
        {"more listed than files", tooManyListed.bytes},
        {"slot above 6", badSlot.bytes},
        {"varint past 64 bits",
         Bytes{0x01, 0x07, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(RollupPayload::decode(bytes)) << name;
    EXPECT_FALSE(RollupPayload::decode(std::optional<Bytes>{}));
    // Extra bytes after a complete payload do not make it unreadable, unlike missing ones.
    auto trailing = good;
    trailing.push_back(0x55);
    EXPECT_TRUE(RollupPayload::decode(trailing));
}

TEST(RollupPayloadPatch, RemovingFilesKeepsTheRestInStep) {
    auto builder = folderWithFiles(66);  // f000 and f001 are the unlisted ones
    auto payload = *RollupPayload::decode(payloadOf(builder));
    ASSERT_EQ(payload.restBytes, 3000);

    // A listed file: the rest stays.
    EXPECT_TRUE(payload.removeFile("f065", 66000, {}));
    // The freed place is not refilled, because the payload holds no names for the files in the
    // rest: 65 files, 63 listed, 2 unlisted.
    EXPECT_EQ(payload.fileCount, 65);
    EXPECT_EQ(payload.top.size(), 63u);
    EXPECT_EQ(payload.restBytes, 3000);

    // For an unlisted file the caller supplies the bytes per category, since the payload only has
    // sums. Taking 1000 from slot 0 leaves f001's 2000 in slot 1.
    CategorySlots slot0{};
    slot0[0] = 1000;
    EXPECT_TRUE(payload.removeFile("f000", 1000, slot0));
    EXPECT_EQ(payload.fileCount, 64);
    EXPECT_EQ(payload.restBytes, 2000);
    EXPECT_EQ(payload.restCategory[0], 0);
    EXPECT_EQ(payload.restCategory[1], 2000);

    // The last unlisted file: rest back to zero (whatever figures it carried).
    EXPECT_TRUE(payload.removeFile("f001", 5, {}));
    // Now 63 files and 63 listed, so nothing is left for the rest to describe.
    EXPECT_EQ(payload.fileCount, 63);
    EXPECT_EQ(payload.restBytes, 0);
    EXPECT_EQ(payload.restCategory, CategorySlots{});

    // Every file listed and the name unknown: cannot be taken out.
    EXPECT_FALSE(payload.removeFile("ghost", 1, {}));
    EXPECT_EQ(payload.fileCount, 63);
}

TEST(RollupPayloadPatch, AddingA65thFileKeepsTheLargest64Listed) {
    auto builder = folderWithFiles(64);
    const auto full = *RollupPayload::decode(payloadOf(builder));

    auto larger = full;
    larger.addFile("big", 100000, 3);
    EXPECT_EQ(larger.fileCount, 65);
    ASSERT_EQ(larger.top.size(), 64u);
    EXPECT_TRUE(std::any_of(larger.top.begin(), larger.top.end(), [](auto& e) { return e.name == "big"; }));
    EXPECT_FALSE(std::any_of(larger.top.begin(), larger.top.end(), [](auto& e) { return e.name == "f000"; }));
    // f000 was the smallest listed file, so its 1000 bytes move to the rest under its own category
    // 0, not under category 3 of the file that pushed it out.
    EXPECT_EQ(larger.restBytes, 1000);
    EXPECT_EQ(larger.restCategory[0], 1000);

    auto smaller = full;
    smaller.addFile("small", 10, 4);
    EXPECT_EQ(smaller.fileCount, 65);
    EXPECT_EQ(smaller.top, full.top);
    EXPECT_EQ(smaller.restBytes, 10);
    EXPECT_EQ(smaller.restCategory[4], 10);

    // Equal bytes: the name that sorts first wins the place.
    auto tieWins = full;
    // a-tie sorts before f000 and takes its place, so f000's category 0 receives the bytes. Below,
    // z-tie sorts after f000 and goes to the rest itself, under category 2.
    tieWins.addFile("a-tie", 1000, 2);
    EXPECT_EQ(tieWins.restBytes, 1000);
    EXPECT_EQ(tieWins.restCategory[0], 1000);
    auto tieLoses = full;
    tieLoses.addFile("z-tie", 1000, 2);
    EXPECT_EQ(tieLoses.restCategory[2], 1000);

    // With unlisted files already, a file that does not beat the smallest listed one goes to the rest.
    auto withRest = larger;
    // The smallest listed file is now f001 with 2000 bytes, so the 1 byte joins the 1000 already
    // in the rest.
    withRest.addFile("tiny", 1, 5);
    EXPECT_EQ(withRest.fileCount, 66);
    EXPECT_EQ(withRest.restBytes, 1001);
    // A folder emptied of its listed files keeps new files in the rest.
    RollupPayload onlyRest;
    onlyRest.fileCount = 2;
    onlyRest.restBytes = 20;
    // No listed file exists to compare with while two are unlisted, so even 500 bytes go to the
    // rest: 20 + 500 = 520.
    onlyRest.addFile("x", 500, 1);
    EXPECT_TRUE(onlyRest.top.empty());
    EXPECT_EQ(onlyRest.restBytes, 520);
}

TEST(RollupPayloadPatch, NegativeCountsAreWrittenAsZero) {
    RollupPayload payload;
    payload.totalFiles = -3;
    payload.fileCount = -1;
    // A rest without any unlisted file has no meaning, so the 99 comes back as 0.
    payload.restBytes = 99;
    const auto decoded = RollupPayload::decode(payload.encoded());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->totalFiles, 0);
    EXPECT_EQ(decoded->fileCount, 0);
    EXPECT_EQ(decoded->restBytes, 0);
}

}  // namespace
}  // namespace velmora
