// UTF-8 to ICU and back: what passes through unchanged, what invalid bytes
// become, how lower case follows the locale, and where long text is refused.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/TextDecoding.hpp"
#include "Platform/TextTooLongError.hpp"
#include "Platform/UnicodeText.hpp"

namespace velmora {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

std::string repeated(std::string_view piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += piece;
    return out;
}

TEST(UnicodeText, KeepsComposedAndDecomposedTextApart) {
    const std::string composed = "caf\u00E9";     // é as one code point
    const std::string decomposed = "cafe\u0301";  // e + combining acute
    EXPECT_EQ(UnicodeText::unicode(composed).length(), 4);
    EXPECT_EQ(UnicodeText::unicode(decomposed).length(), 5);
    EXPECT_EQ(UnicodeText::utf8(UnicodeText::unicode(composed)), composed);
    EXPECT_EQ(UnicodeText::utf8(UnicodeText::unicode(decomposed)), decomposed);
    EXPECT_EQ(UnicodeText::lowered("CAF\u00C9"), composed);
    EXPECT_EQ(UnicodeText::lowered("CAFE\u0301"), decomposed);
}

TEST(UnicodeText, EmptyTextAndEmbeddedNulPassThrough) {
    EXPECT_TRUE(UnicodeText::unicode("").isEmpty());
    EXPECT_EQ(UnicodeText::utf8(icu::UnicodeString()), "");
    EXPECT_EQ(UnicodeText::lowered(""), "");
    const std::string withNul("A\0\u00C4", 4);
    EXPECT_EQ(UnicodeText::unicode(withNul).length(), 3);
    EXPECT_EQ(UnicodeText::lowered(withNul), std::string("a\0\u00E4", 4));
}

TEST(UnicodeText, ReplacesEachInvalidSequence) {
    const std::string r(replacement);
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"\xFF", r},                               // never a UTF-8 byte
        {"a\xC3", "a" + r},                        // cut short at the end
        {"\xE2\x82z", r + "z"},                    // one cut-short sequence, one mark
        {"\xC0\xAF", r + r},                       // overlong "/"
        {"\xED\xA0\x80", r + r + r},               // an encoded surrogate
        {"\x80\x80x", r + r + "x"},                // stray continuation bytes
        {"\U0001F600\xF0\x9F", "\U0001F600" + r},  // whole then cut-short emoji
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnicodeText::utf8(UnicodeText::unicode(c.bytes)), c.text) << c.bytes;
        EXPECT_EQ(decodeUTF8Replacing(c.bytes), c.text) << c.bytes;
        // Valid exactly when nothing is replaced.
        EXPECT_EQ(isValidUTF8(c.bytes), c.text == c.bytes) << c.bytes;
    }
    for (const std::string_view valid : {"", "plain", "caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                         "\xF4\x8F\xBF\xBF", "\xEF\xBF\xBD"}) {
        EXPECT_TRUE(isValidUTF8(valid)) << valid;
    }
    EXPECT_TRUE(isValidUTF8(std::string_view("a\0b", 3)));
    EXPECT_EQ(UnicodeText::lowered(std::string("\xFF") + "AB"), r + "ab");
}

TEST(UnicodeText, LowersByTheRootLocaleUnlessToldOtherwise) {
    struct Case {
        std::string_view text;
        std::string_view root;
        std::string_view turkish;
    };
    const Case cases[] = {
        {"TITLE", "title", "t\u0131tle"},                 // I: i in root, dotless ı in Turkish
        {"\u0130stanbul", "i\u0307stanbul", "istanbul"},  // İ: i + combining dot in root
        {"STRA\u00DFE", "stra\u00DFe", "stra\u00DFe"},    // ß is already small
        {"\u1E9E", "\u00DF", "\u00DF"},                   // capital ẞ lowers to ß
        {"\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2",
         "\u03BF\u03B4\u03BF\u03C2"},  // ΟΔΟΣ: final ς
    };
    const icu::Locale turkish("tr");
    for (const auto& c : cases) {
        EXPECT_EQ(UnicodeText::lowered(c.text), c.root) << c.text;
        EXPECT_EQ(UnicodeText::lowered(c.text, icu::Locale::getRoot()), c.root) << c.text;
        EXPECT_EQ(UnicodeText::lowered(c.text, turkish), c.turkish) << c.text;
    }
}

TEST(UnicodeText, LongTextKeepsEverySurrogatePair) {
    // One ASCII letter first puts every pair's lead at an odd index, so the
    // pieces of any even size would split a pair if the conversion let them.
    const std::string text = "a" + repeated("\U0001F600", 100'000);
    const icu::UnicodeString unicode = UnicodeText::unicode(text);
    ASSERT_EQ(unicode.length(), 200'001);
    EXPECT_EQ(UnicodeText::utf8(unicode), text);
    EXPECT_EQ(UnicodeText::lowered("A" + repeated("\U0001F600", 100'000)), text);

    icu::UnicodeString unpaired(u"x");
    unpaired.append(static_cast<char16_t>(0xD83D));
    unpaired.append(u'y');
    EXPECT_EQ(UnicodeText::utf8(unpaired), "x" + std::string(replacement) + "y");
}

// Text longer than ICU can count is refused, never cut to what its length
// wraps to. The bytes are an untouched, unbacked mapping: refusing reads none.
TEST(UnicodeText, RefusesTextBeyondTheBound) {
    const std::size_t size = (std::size_t{1} << 32) + 3;  // wraps to 3 as an int32_t
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(bytes, MAP_FAILED);
    const std::string_view huge(static_cast<const char*>(bytes), size);
    for (const std::string_view text : {huge, huge.substr(0, UnicodeText::maximumBytes + 1)}) {
        EXPECT_THROW(UnicodeText::unicode(text), TextTooLongError);
        EXPECT_THROW(UnicodeText::lowered(text), TextTooLongError);
        EXPECT_THROW(decodeUTF8Replacing(text), TextTooLongError);
    }
    munmap(bytes, size);
}

}  // namespace
}  // namespace velmora
