#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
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

TEST(ReadyBlocks, EveryBlockIsWholeAndItsOwnWhoeverMadeIt) {
    // Each block is written from its first byte to its last (a short block is
    // a heap overflow under the sanitizer) and then read back: blocks that
    // overlapped, or one handed out twice, would lose an earlier mark.
    ReadyBlocks supply;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t n = 0; n < manyBlocks; ++n) {
        blocks.push_back(supply.take());
        ASSERT_NE(blocks.back(), nullptr);
        mark(blocks.back().get(), n);
    }
    for (std::size_t n = 0; n < blocks.size(); ++n)
        EXPECT_TRUE(holdsMark(blocks[n].get(), n)) << "block " << n;
}

TEST(ReadyBlocks, ASupplyEndsWhateverItsHelperHasReady) {
    // Destroyed before its helper starts, just after, and after many blocks:
    // each ends without waiting for a taker, and the blocks made and never
    // taken are freed (the leak check of the sanitized build sees to that).
    for (const std::size_t taken :
         {std::size_t{0}, ReadyBlocks::takenBeforeHelper, ReadyBlocks::takenBeforeHelper + 1, manyBlocks}) {
        SCOPED_TRACE(taken);
        std::vector<std::unique_ptr<char[]>> blocks;
        {
            ReadyBlocks supply;
            for (std::size_t n = 0; n < taken; ++n) blocks.push_back(supply.take());
        }
        // A block outlives its supply.
        for (std::size_t n = 0; n < blocks.size(); ++n) mark(blocks[n].get(), n);
        for (std::size_t n = 0; n < blocks.size(); ++n) EXPECT_TRUE(holdsMark(blocks[n].get(), n));
    }
}
