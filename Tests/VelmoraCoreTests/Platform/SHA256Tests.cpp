#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/SHA256.hpp"

using velmora::SHA256;

namespace {

struct Vector {
    std::string text;
    std::string digest;
};

// FIPS 180-2's examples, and the digest of nothing.
const std::vector<Vector>& vectors() {
    static const std::vector<Vector> all{
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    return all;
}

}  // namespace

TEST(SHA256, KnownDigestsWholeAndInPieces) {
    for (const auto& v : vectors()) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(SHA256::hex(SHA256::of(v.text)), v.digest);
        SHA256 pieces;
        for (const char c : v.text) pieces.update(&c, 1);
        pieces.update(nullptr, 0);
        EXPECT_EQ(SHA256::hex(pieces.finish()), v.digest);
    }
}

// A thread's digests share contexts one after the other: what one digest
// fed or left unfinished never reaches the next, and digests alive at once
// each keep their own.
TEST(SHA256, DigestsOfOneThreadNeverMix) {
    {
        SHA256 abandoned;
        abandoned.update("left unfinished");
    }
    EXPECT_EQ(SHA256::hex(SHA256::of("abc")), vectors()[1].digest);
    SHA256 first;
    SHA256 second;
    auto third = std::make_unique<SHA256>();
    const std::string& text = vectors()[2].text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        first.update(text.substr(i, 1));
        if (i < 3) second.update(text.substr(i, 1));
        third->update("x");
    }
    third.reset();  // its context goes back to the thread while two digests are open
    EXPECT_EQ(SHA256::hex(SHA256::of("")), vectors()[0].digest);
    EXPECT_EQ(SHA256::hex(first.finish()), vectors()[2].digest);
    EXPECT_EQ(SHA256::hex(second.finish()), vectors()[1].digest);
}

TEST(SHA256, ThreadsDigestAtOnce) {
    constexpr int threads = 8;
    constexpr int rounds = 2000;
    std::vector<int> wrong(threads, 0);
    {
        std::vector<std::jthread> pool;
        for (int t = 0; t < threads; ++t) {
            pool.emplace_back([t, &wrong] {
                for (int r = 0; r < rounds; ++r) {
                    const auto& v = vectors()[static_cast<std::size_t>(t + r) % vectors().size()];
                    SHA256 hash;
                    hash.update(v.text);
                    if (SHA256::hex(hash.finish()) != v.digest) ++wrong[static_cast<std::size_t>(t)];
                }
            });
        }
    }
    EXPECT_EQ(wrong, std::vector<int>(threads, 0));
}
