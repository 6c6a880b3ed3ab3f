// How names are shown: every character that could draw something other than
// the name is written out, and the written form stays unambiguous; and how a
// path travels through JSON and back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Model/VisibleName.hpp"
#include "Model/WirePath.hpp"
#include "PlantedNames.hpp"

namespace velmora {
namespace {

TEST(VisibleName, ThePlantedNamesShowAsThemselves) {
    for (const auto& planted : test::plantedNames()) {
        EXPECT_EQ(VisibleName::of(planted.name), planted.shown) << planted.shown;
    }
}

TEST(VisibleName, EachKindOfCharacterIsWrittenOut) {
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"", ""},
        {"caf\u00e9 \u65e5\u672c \U0001F600.png", "caf\u00e9 \u65e5\u672c \U0001F600.png"},
        {"tab\there", "tab\\there"},
        {"cr\rlf\n", "cr\\rlf\\n"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7F"},
        {"bell\x07", "bell\\x07"},
        // A C1 control is a character (two bytes), not a stray byte.
        {"next\u0085line", "next\\u0085line"},
        {"line\u2028sep\u2029para", "line\\u2028sep\\u2029para"},
        {"\u202A\u202B\u202C\u202D\u202E", "\\u202A\\u202B\\u202C\\u202D\\u202E"},
        {"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
        {"\u200E\u200F\u061C", "\\u200E\\u200F\\u061C"},
        // Characters that draw nothing are written out, so two names that
        // differ only in them never look alike; joiners that shape letters
        // and emoji stand as they are.
        {"zero\u200Bwidth", "zero\\u200Bwidth"},
        {"soft\u00ADhyphen", "soft\\u00ADhyphen"},
        {"\u2060\u2061\u2062\u2063\u2064", "\\u2060\\u2061\\u2062\\u2063\\u2064"},
        {"\uFEFFbom.txt", "\\uFEFFbom.txt"},
        {"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 \U0001F468\u200D\U0001F469",
         "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 \U0001F468\u200D\U0001F469"},
        {"\u2065", "\u2065"},
        // Characters drawn like the path separator.
        {"a\u2215b/c.bin", "a\\u2215b/c.bin"},
        {"a\u2044b\uFF0Fc", "a\\u2044b\\uFF0Fc"},
        // Spaces at either end of the text, each of the run; inner ones stay.
        {".ssh ", ".ssh\\x20"},
        {" lead", "\\x20lead"},
        {"  both  ", "\\x20\\x20both\\x20\\x20"},
        {"in  ner name", "in  ner name"},
        {" ", "\\x20"},
        {"/home/me/hostile/.. ", "/home/me/hostile/..\\x20"},
        {"~/.ssh /id_rsa", "~/.ssh /id_rsa"},
        // A backslash is doubled, so a name that spells an escape differs
        // from the name that holds the character.
        {"a\\nb", "a\\\\nb"},
        {"C:\\x1B", "C:\\\\x1B"},
        // Invalid UTF-8: a stray continuation byte, a cut-off sequence at
        // the end and in the middle, an overlong form and a surrogate.
        {"\x80", "\\x80"},
        {"end\xe2\x82", "end\\xE2\\x82"},
        {"mid\xe2\x82x", "mid\\xE2\\x82x"},
        {"over\xc0\xaf", "over\\xC0\\xAF"},
        {"sur\xed\xa0\x80", "sur\\xED\\xA0\\x80"},
        {"max\xf4\x90\x80\x80", "max\\xF4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleName::of(c.name), c.shown) << c.shown;
}

// Views that check what they show ask isEscaped; it must name exactly the
// characters that the visible form writes out, wherever they stand.
TEST(VisibleName, TheEscapedCharactersAreThoseThePredicateNames) {
    const auto utf8 = [](char32_t c) {
        std::string out;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        return out;
    };
    int escaped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c == '\\') continue;
        const std::string inside = "a" + utf8(c) + "b";
        const bool written = VisibleName::of(inside) != inside;
        ASSERT_EQ(written, VisibleName::isEscaped(c)) << std::hex << static_cast<std::uint32_t>(c);
        escaped += written ? 1 : 0;
    }
    // The C0 and C1 controls, DEL, the two separators, twelve bidirectional
    // controls, eight invisible characters and three slashes.
    EXPECT_EQ(escaped, 32 + 32 + 1 + 2 + 12 + 8 + 3);
    EXPECT_FALSE(VisibleName::isEscaped(U' '));
}

TEST(VisibleName, TheShownTextHoldsNoLineBreakControlOrOverride) {
    for (const auto& planted : test::plantedNames()) {
        const std::string shown = VisibleName::of(planted.name);
        for (const unsigned char c : shown) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << planted.shown;
        EXPECT_EQ(shown.find("\u202E"), std::string::npos);
    }
}

// Bytes and the text they are sent as: each case goes as its text and comes
// back as the same bytes.
struct Sent {
    std::string bytes;
    std::string sent;
};

void expectSentAndReadBack(const std::vector<Sent>& cases, std::string (*send)(std::string_view),
                           std::string (*read)(std::string_view)) {
    for (const auto& c : cases) {
        EXPECT_EQ(send(c.bytes), c.sent) << c.sent;
        EXPECT_EQ(read(send(c.bytes)), c.bytes) << c.sent;
    }
}

TEST(WirePath, AValidPathGoesAsItIsAndAnyOtherAsItsFileURL) {
    expectSentAndReadBack(
        {
            {"/home/me/plain.txt", "/home/me/plain.txt"},
            {"/home/me/100% sure\\x.txt", "/home/me/100% sure\\x.txt"},
            {"/home/me/forged\n  [confirm] 0 B  etc.bin", "/home/me/forged\n  [confirm] 0 B  etc.bin"},
            {"/home/me/bad\xff\xfe.bin", "file:///home/me/bad%FF%FE.bin"},
            {"/home/me/50% bad\xff", "file:///home/me/50%25%20bad%FF"},
        },
        WirePath::text, WirePath::path);
}

TEST(WirePath, AFileURLIsReadAsItsBytesAndABrokenOneStaysAsSent) {
    EXPECT_EQ(WirePath::path("file:///home/me/a%20b"), "/home/me/a b");
    EXPECT_EQ(WirePath::path("file://localhost/home/me/x"), "/home/me/x");
    EXPECT_EQ(WirePath::path("~/Documents"), "~/Documents");
    EXPECT_EQ(WirePath::path("file:///home/me/%zz"), "file:///home/me/%zz");
    EXPECT_EQ(WirePath::path("file://host/home"), "file://host/home");
    // An escaped NUL would cut the path where the system reads it.
    EXPECT_EQ(WirePath::path("file:///home/me/%00/etc"), "file:///home/me/%00/etc");
}

// Names that need not be paths (a branch, a line naming a file) come back
// as the same bytes, relative or absolute, and a twin with U+FFFD stays apart.
TEST(WirePath, ANameGoesAsItIsOrAsTheFileURLOfItsBytes) {
    expectSentAndReadBack(
        {
            {"feature/x", "feature/x"},
            {"b\uFFFD", "b\uFFFD"},
            {"b\xFD", "file:///b%FD"},
            {"/r/w\xFF", "file:////r/w%FF"},
            {"", ""},
        },
        WirePath::nameText, WirePath::name);
    EXPECT_EQ(WirePath::name("file:///b%zz"), "file:///b%zz");
}

}  // namespace
}  // namespace velmora
