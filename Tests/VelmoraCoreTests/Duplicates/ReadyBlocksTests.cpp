#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Duplicates/ReadyBlocks.hpp"

using namespace velmora;

namespace {

// Many more blocks than the calling thread makes before the helper starts
// and than the helper keeps ready, so that most come from the helper.
constexpr std::size_t manyBlocks = ReadyBlocks::takenBeforeHelper + 4 * ReadyBlocks::ahead;

// Fills every byte of the block with a mark of its number.
void mark(char* block, std::size_t number) {
    std::fill_n(block, ReadyBlocks::blockBytes, static_cast<char>(number % 251));
}

bool holdsMark(const char* block, std::size_t number) {
    return std::all_of(block, block + ReadyBlocks::blockBytes,
                       [&](char c) { return c == static_cast<char>(number % 251); });
}

}  // namespace

TEST(ReadyBlocks, EveryBlockIsWholeAlignedAndItsOwnWhoeverMadeIt) {
    // Each block is written from its first byte to its last (a short block
    // runs into memory that is not its own) and then read back: blocks that
    // overlapped, or one handed out twice, would lose an earlier mark. Each
    // starts on a boundary of its size, the one place the kernel can give
    // it a huge page.
    ReadyBlocks supply;
    std::vector<ReadyBlocks::Block> blocks;
    for (std::size_t n = 0; n < manyBlocks; ++n) {
        blocks.push_back(supply.take());
        ASSERT_NE(blocks.back(), nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back().get()) % ReadyBlocks::blockBytes, 0u)
            << "block " << n;
        mark(blocks.back().get(), n);
    }
    for (std::size_t n = 0; n < blocks.size(); ++n)
        EXPECT_TRUE(holdsMark(blocks[n].get(), n)) << "block " << n;
}

TEST(ReadyBlocks, ASupplyEndsWhateverItsHelperHasReady) {
    // Destroyed before its helper starts, just after, and after many blocks:
    // each ends without waiting for a taker, and every block taken stays
    // usable after it.
    for (const std::size_t taken :
         {std::size_t{0}, ReadyBlocks::takenBeforeHelper, ReadyBlocks::takenBeforeHelper + 1, manyBlocks}) {
        SCOPED_TRACE(taken);
        std::vector<ReadyBlocks::Block> blocks;
        {
            ReadyBlocks supply;
            for (std::size_t n = 0; n < taken; ++n) blocks.push_back(supply.take());
        }
        // A block outlives its supply.
        for (std::size_t n = 0; n < blocks.size(); ++n) mark(blocks[n].get(), n);
        for (std::size_t n = 0; n < blocks.size(); ++n) EXPECT_TRUE(holdsMark(blocks[n].get(), n));
    }
}

TEST(ReadyBlocks, ASupplyGivesBackTheBlocksNoOneTook) {
    // Each supply's helper makes blocks ahead that no one takes, and every
    // block taken is dropped too: none may stay mapped. The supply's own count
    // is read: the process's mapped size also holds the helper thread's stack
    // and the heap that the C library keeps for the next thread.
    const std::size_t before = ReadyBlocks::mappedBlocks();
    for (int round = 0; round < 20; ++round) {
        ReadyBlocks supply;
        for (std::size_t n = 0; n < ReadyBlocks::takenBeforeHelper + 2; ++n) mark(supply.take().get(), n);
    }
    EXPECT_EQ(ReadyBlocks::mappedBlocks(), before);
}

TEST(ReadyBlocks, ABlockTakenAndKeptStaysCountedUntilItIsDropped) {
    // Before the helper starts, the blocks counted are the ones taken.
    const std::size_t before = ReadyBlocks::mappedBlocks();
    std::vector<ReadyBlocks::Block> kept;
    {
        ReadyBlocks supply;
        for (std::size_t n = 0; n < ReadyBlocks::takenBeforeHelper; ++n) kept.push_back(supply.take());
        EXPECT_EQ(ReadyBlocks::mappedBlocks(), before + ReadyBlocks::takenBeforeHelper);
    }
    EXPECT_EQ(ReadyBlocks::mappedBlocks(), before + ReadyBlocks::takenBeforeHelper);
    kept.clear();
    EXPECT_EQ(ReadyBlocks::mappedBlocks(), before);
}
