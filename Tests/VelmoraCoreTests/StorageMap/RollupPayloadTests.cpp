/*
 * Pins down the byte format of a folder's rollup payload and how damaged input is refused. Rows go
 * into a DirectoryRollupBuilder, finalize runs on the root, and only then is a folder's payload
 * taken. Reading has two stages: decode checks the header and totals, and files() parses the file
 * list afterwards, so damage can surface at either one. PayloadWriter and PayloadReader supply the
 * integers and strings beneath this and are also tested alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include <fmt/format.h>

#include "StorageMap/DirectoryRollupBuilder.hpp"
#include "StorageMap/DirectoryRollupNode.hpp"
#include "StorageMap/PayloadReader.hpp"
#include "StorageMap/PayloadWriter.hpp"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RollupPayload, FolderWithOneFileEncodesToTheDocumentedBytes) {
    DirectoryRollupBuilder builder;
    builder.addRow(1, "/docs", 0, true, 6);
    builder.addRow(2, "/docs/a.txt", 4096, false, 4);
    DirectoryRollupBuilder::finalize(builder.root());
    auto& docs = *builder.root().children.at("docs");
    // Read in order: version 1, 7 categories, flags 3, total 4096, 1 file, the seven category
    // totals with 4096 in slot 4, file count 1, top count 1, then the name length 5, "a.txt", its
    // size and slot 4. The size 4096 becomes 8192 by zigzag, and in groups of seven bits, lowest
    // first, that is 0x80 0x40. No rest fields follow, because the one file is listed.
    const Bytes expected{0x01, 0x07, 0x03, 0x80, 0x40, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x40, 0x00,
                         0x00, 0x01, 0x01, 0x05, 0x61, 0x2E, 0x74, 0x78, 0x74, 0x80, 0x40, 0x04};
    EXPECT_EQ(DirectoryRollupBuilder::payload(docs), expected);

    const auto node = DirectoryRollupNode::decode(2, expected);
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->ownRowIsDirectory);
    EXPECT_TRUE(node->hasDescendants);
    EXPECT_EQ(node->totalBytes, 4096);
    EXPECT_EQ(node->totalFiles, 1);
    EXPECT_EQ(node->totalCategory[4], 4096);
    const auto files = node->files();
    ASSERT_TRUE(files);
    ASSERT_EQ(files->top.size(), 1u);
    EXPECT_EQ(files->top[0], (FileEntry{"a.txt", 4096, 4}));
    EXPECT_EQ(files->restCount, 0);
}

TEST(RollupPayload, VarintsAndZigzagRoundTripAtTheEdges) {
    // Zigzag maps 0, -1, 1, -2 to 0, 1, 2, 3, so small values of either sign stay short. 63
    // becomes 126 and fits in seven bits; 64 becomes 128 and needs a second byte.
    const std::vector<std::pair<std::int64_t, Bytes>> cases{
        {0, {0x00}}, {-1, {0x01}}, {1, {0x02}}, {-2, {0x03}}, {2, {0x04}}, {63, {0x7E}}, {64, {0x80, 0x01}}};
    for (const auto& [value, bytes] : cases) {
        PayloadWriter writer;
        writer.signed_(value);
        EXPECT_EQ(writer.bytes, bytes) << value;
    }
    for (const std::int64_t value :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
          std::int64_t{-123456789}, std::int64_t{1} << 40}) {
        PayloadWriter writer;
        writer.signed_(value);
        // 64 bits at seven per byte need at most ten bytes.
        EXPECT_LE(writer.bytes.size(), 10u);
        PayloadReader reader{writer.bytes};
        EXPECT_EQ(reader.signed_(), value);
        // The reader must stop exactly where the value ends, or the next field would be read from
        // the wrong place.
        EXPECT_EQ(reader.position, writer.bytes.size());
    }
}

TEST(RollupPayload, ReaderNeverReadsPastTheEnd) {
    // Each byte has its continuation bit set, so the number never ends. The reader gives up at ten
    // bytes.
    const Bytes tenContinuations(10, 0xFF);
    PayloadReader a{tenContinuations};
    EXPECT_FALSE(a.unsigned_());
    EXPECT_EQ(a.position, 10u);

    // The length decodes to the largest 64-bit value. Added to position 10 it would wrap round to
    // 9 and pass a plain end check, so it has to be compared with the bytes that remain.
    const Bytes hugeLength{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 'a'};
    PayloadReader b{hugeLength};
    EXPECT_FALSE(b.string());
    EXPECT_EQ(b.position, 10u);

    const Bytes shortString{0x03, 'a', 'b'};
    PayloadReader c{shortString};
    EXPECT_FALSE(c.string());

    // A name that is not UTF-8 reads back as its bytes are.
    const Bytes badUTF8{0x02, 0xC3, 0x28};
    PayloadReader d{badUTF8};
    EXPECT_EQ(d.string(), "\xC3(");
}

// Sizes 100, 101 and so on avoid ties, and the slots cycle through 0 to 6. The folder /f has no
// row of its own; it exists because of its files' paths.
Bytes folderPayload(int files) {
    DirectoryRollupBuilder builder;
    for (int i = 0; i < files; ++i)
        builder.addRow(i + 1, "/f/file" + std::to_string(i), 100 + i, false, i % 7);
    DirectoryRollupBuilder::finalize(builder.root());
    return DirectoryRollupBuilder::payload(*builder.root().children.at("f"));
}

TEST(RollupPayload, DamagedPayloadsAreRejected) {
    // 70 files are more than the 64 the top list holds, so the payload also has rest fields and
    // the cuts below reach into those as well.
    const Bytes good = folderPayload(70);
    ASSERT_TRUE(DirectoryRollupNode::decode(1, good) && DirectoryRollupNode::decode(1, good)->files());
    // Cut short at every length: the header fails or the file list does.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        const auto node = DirectoryRollupNode::decode(1, cut);
        EXPECT_TRUE(!node || !node->files()) << "length " << n;
    }
    // Unknown version or field count.
    for (const Bytes& header : {Bytes{0x02, 0x07}, Bytes{0x01, 0x08}, Bytes{0x00}}) {
        Bytes bad = good;
        std::copy(header.begin(), header.end(), bad.begin());
        // The one-byte header also loses the byte that followed the version, so the remaining
        // fields move up by one.
        if (header.size() == 1) bad.erase(bad.begin() + 1);
        EXPECT_FALSE(DirectoryRollupNode::decode(1, bad));
    }
}

TEST(RollupPayload, CountsLargerThanTheBytesAndBadSlotsAreRejected) {
    // header, flags, totals, seven categories, fileCount, topCount
    const auto payloadWith = [](std::uint64_t fileCount, std::uint64_t topCount, const Bytes& tail) {
        // Written by hand, since the counts here must contradict the bytes that follow, which the
        // builder's output would not do.
        PayloadWriter w;
        w.byte(1);
        w.unsigned_(7);
        w.byte(2);
        w.signed_(10);
        w.unsigned_(1);
        for (int i = 0; i < 7; ++i) w.signed_(0);
        w.unsigned_(fileCount);
        w.unsigned_(topCount);
        w.bytes.insert(w.bytes.end(), tail.begin(), tail.end());
        return w.bytes;
    };
    struct Case {
        const char* what;
        Bytes payload;
        // Whether the header alone is accepted. Where it is, files() must still refuse the list.
        bool decodes;
    };
    // In the tails, 0x01 'x' 0x14 0x01 is a one-letter name, size 10 in zigzag and slot 1. 0xFF
    // 0x01 is slot 255. With 5 files and 1 listed, rest fields are required but the bytes end. A
    // file count of 2^63 does not fit a signed integer, so decode itself fails.
    const std::vector<Case> cases{
        {"top count far above the bytes", payloadWith(1'000'000'000'000, 1'000'000'000'000, {}), true},
        {"top count above the file count", payloadWith(1, 2, {0x01, 'x', 0x14, 0x01, 0x01, 'y', 0x14, 0x01}),
         true},
        {"slot 7", payloadWith(1, 1, {0x01, 'x', 0x14, 0x07}), true},
        {"slot far above 6", payloadWith(1, 1, {0x01, 'x', 0x14, 0xFF, 0x01}), true},
        {"rest fields missing", payloadWith(5, 1, {0x01, 'x', 0x14, 0x01}), true},
        {"file count beyond the signed range", payloadWith(std::uint64_t{1} << 63, 0, {}), false},
    };
    for (const auto& c : cases) {
        const auto node = DirectoryRollupNode::decode(1, c.payload);
        EXPECT_EQ(node.has_value(), c.decodes) << c.what;
        if (node) {
            EXPECT_FALSE(node->files()) << c.what;
        }
    }
    // A valid slot 6 is read.
    const auto fine = DirectoryRollupNode::decode(1, payloadWith(1, 1, {0x01, 'x', 0x14, 0x06}));
    ASSERT_TRUE(fine && fine->files());
    EXPECT_EQ(fine->files()->top.at(0).category, 6);
}

TEST(RollupPayload, TopListKeepsTheLargestFilesWithTiesToTheFirstNames) {
    struct Case {
        int files;
        bool rest;
    };
    // Counts on both sides of the 64-file limit; only 65 leaves a file over.
    for (const Case c : {Case{63, false}, Case{64, false}, Case{65, true}}) {
        DirectoryRollupBuilder builder;
        // Rows in reverse name order, all of one size, plus one smaller file.
        for (int i = c.files - 1; i >= 1; --i) {
            builder.addRow(c.files - i, fmt::format("/d/f{:03}", i), 500, false, 3);
        }
        // Its name sorts before the others, yet it is the one left out at 65 files, because size
        // decides first and names only break ties.
        builder.addRow(c.files, "/d/a-small", 7, false, 2);
        DirectoryRollupBuilder::finalize(builder.root());
        const auto node =
            DirectoryRollupNode::decode(2, DirectoryRollupBuilder::payload(*builder.root().children.at("d")));
        ASSERT_TRUE(node);
        const auto files = node->files();
        ASSERT_TRUE(files);
        EXPECT_EQ(files->top.size(), static_cast<std::size_t>(std::min(c.files, 64)));
        EXPECT_EQ(files->restCount, c.rest ? 1 : 0);
        if (c.rest) {
            EXPECT_EQ(files->restBytes, 7);
            EXPECT_EQ(files->restCategory[2], 7);
        }
    }
}

TEST(RollupPayload, EqualSizesKeepTheNamesThatSortFirstWhateverTheRowOrder) {
    for (const bool reversed : {false, true}) {
        DirectoryRollupBuilder builder;
        for (int n = 0; n < 100; ++n) {
            const int i = reversed ? 99 - n : n;
            // With every size 0, the names alone decide: f000 to f063 stay and the other 36 go to
            // the rest.
            builder.addRow(n + 1, fmt::format("/d/f{:03}", i), 0, false, 6);
        }
        DirectoryRollupBuilder::finalize(builder.root());
        const auto node =
            DirectoryRollupNode::decode(2, DirectoryRollupBuilder::payload(*builder.root().children.at("d")));
        ASSERT_TRUE(node);
        auto top = node->files()->top;
        std::vector<std::string> names;
        for (const auto& f : top) names.push_back(f.name);
        // Sorted because this test checks which names were kept, not their order in the list.
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), 64u);
        EXPECT_EQ(names.front(), "f000");
        EXPECT_EQ(names.back(), "f063");
        EXPECT_EQ(node->files()->restCount, 36);
    }
}

}  // namespace
}  // namespace velmora
