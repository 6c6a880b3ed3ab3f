// The one percent encoder and Base64: byte-wise, so every result decodes back
// to the exact bytes, also for text that is not UTF-8.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Model/Base64.hpp"
#include "Model/PercentDecoding.hpp"
#include "Model/PercentEncoding.hpp"

namespace velmora {
namespace {

// Each row gives the input, the characters to leave as they are and the expected text. The NUL row
// passes its length of 3, because a string built from the bare literal would end at the zero byte.
TEST(PercentEncoding, KeepsOnlyTheKeptCharacters) {
    const std::string unreserved(PercentEncoding::unreserved);
    const struct {
        std::string in;
        std::string kept;
        std::string out;
    } cases[] = {
        {"a b/c", unreserved, "a%20b%2Fc"},
        {"~-._", unreserved, "~-._"},
        {unreserved, unreserved, unreserved},
        {"caf\xC3\xA9", unreserved, "caf%C3%A9"},
        {"\xff\xfe bad", unreserved, "%FF%FE%20bad"},
        {std::string("a\0b", 3), unreserved, "a%00b"},
        {"100%", unreserved, "100%25"},
        {"/home/ann/my file", unreserved + "/", "/home/ann/my%20file"},
        {"", unreserved, ""},
        // Only ASCII characters can be kept: a kept byte of a UTF-8 sequence is still encoded.
        {"\xC3\xA9", "\xC3\xA9", "%C3%A9"},
    };
    // Bytes outside the kept set become "%" and two upper-case hex digits: the two bytes C3 A9
    // turn into "%C3%A9".
    for (const auto& c : cases) EXPECT_EQ(percentEncoded(c.in, c.kept), c.out) << c.in;
    // 26 upper-case and 26 lower-case letters, 10 digits and the four marks "~-._" make 66.
    EXPECT_EQ(PercentEncoding::unreserved.size(), 66u);
}

TEST(PercentEncoding, EveryByteRoundTrips) {
    std::string all;
    // The loop counter is an int, since an 8-bit one could never reach 256 and end the loop.
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const auto encoded = percentEncoded(all, PercentEncoding::unreserved);
    // The output may hold nothing but unreserved characters and the "%" of the escapes.
    EXPECT_EQ(encoded.find_first_not_of(std::string(PercentEncoding::unreserved) + "%"), std::string::npos);
    // Byte 0 is among the input, so this also pins that decoding accepts "%00" when the second
    // argument is left out.
    EXPECT_EQ(percentDecoded(encoded), all);
}

// One malformed escape voids the whole result: "a%2Fb%" gives nothing, not "a/b". Hex digits of
// either case are read.
TEST(PercentEncoding, DecodingTakesWholeEscapesOnly) {
    const struct {
        std::string in;
        bool allowNul;
        std::optional<std::string> out;
    } cases[] = {
        {"", true, ""},
        {"/plain/path", true, "/plain/path"},
        {"a%20b%2Fc", true, "a b/c"},
        {"%41%42", true, "AB"},
        {"x%41", true, "xA"},
        {"%e9t%C3%A9", true, "\xe9t\xC3\xA9"},
        {"%", true, std::nullopt},
        {"a%4", true, std::nullopt},
        {"a%2Fb%", true, std::nullopt},
        {"%zz/x", true, std::nullopt},
        {"%4g", true, std::nullopt},
        {"a%00b", true, std::string("a\0b", 3)},
        {"a%00b", false, std::nullopt},
    };
    // With allowNul false, a decoded zero byte fails like a malformed escape.
    for (const auto& c : cases) EXPECT_EQ(percentDecoded(c.in, c.allowNul), c.out) << c.in;
}

// The bytes FB FF split into the six-bit values 62, 63 and 60, which read "+/8" plus one "=". That
// row tells the standard alphabet from the URL variant.
TEST(Base64, StandardAlphabetWithPaddingAndStrictDecoding) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                 {"foo", "Zm9v"}, {"\xfb\xff", "+/8="}, {std::string("\0\0\0", 3), "AAAA"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::encoded(c.bytes), c.text);
        EXPECT_EQ(Base64::decoded(c.text), c.bytes) << c.text;
    }
    // One "=" too few, a character outside the alphabet, and a length that is no multiple of four.
    for (const char* bad : {"Zg=", "Z!==", "abc"}) EXPECT_FALSE(Base64::decoded(bad)) << bad;
}

}  // namespace
}  // namespace velmora
