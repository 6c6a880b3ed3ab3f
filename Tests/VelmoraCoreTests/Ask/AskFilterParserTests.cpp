/*
 * Runs whole questions through the parser against a fixed date, calendar and folder set, and
 * compares the resulting chips and leftover words exactly. Most tests are tables of questions: one
 * helper parses each row, another turns the expected clauses into chips, and text, chips and
 * leftovers are checked together. Words that become neither a chip nor a dropped filler must come
 * back as unparsed runs, so a rule that swallows words shows up as a failure. Further tests call
 * the tokenizer and the number check directly, and the last one parses from eight threads at once.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "Ask/AskFilterParser.hpp"
#include "Ask/Parser.hpp"
#include "AskFilterTestSupport.hpp"

namespace velmora {
namespace {

using test::berlin;
using test::berlinMondays;
using test::june18;
using Clause = AskFilterClause;

// Sizes are decimal: 1 GB is 1,000 MB, so "under 1.5TB" is expected as 1,500 GB.
constexpr std::int64_t MB = 1'000'000;
constexpr std::int64_t GB = 1'000'000'000;

struct Expected {
    Clause clause;
    // The words the chip claims, joined from tokens and not cut from the question. That is why
    // "over 500MB" is expected back as "over 500 mb".
    std::string phrase;
};

struct Case {
    std::string question;
    std::vector<Expected> chips;
    // One entry for each run of leftover words, not one for each word.
    std::vector<std::string> unparsed;
};

// Passing the date, calendar and folders explicitly keeps results independent of the machine and
// the day. With this date, "in 6 months" reaches back to 18 December 2024.
AskFilterParse parse(std::string_view question) {
    return AskFilterParser::parse(question, june18(), berlinMondays(), AskFolders::macOS());
}

// Gives every expected chip the parsed origin. An implicit size floor would therefore fail the
// comparison: parsing alone does not add one.
std::vector<AskFilterChip> parsed(const std::vector<Expected>& expected) {
    std::vector<AskFilterChip> chips;
    for (const auto& e : expected) chips.push_back({e.clause, AskFilterOrigin::parsed, e.phrase});
    return chips;
}

void expectCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        const auto result = parse(c.question);
        // The question is kept as typed, blanks included, even though phrases are rebuilt from
        // tokens.
        EXPECT_EQ(result.text, c.question);
        EXPECT_EQ(result.chips, parsed(c.chips)) << "question: " << c.question;
        EXPECT_EQ(result.unparsed, c.unparsed) << "question: " << c.question;
    }
}

TEST(AskFilterParser, ReadsQuestionsIntoChipsInQuestionOrder) {
    const Date sixMonthsBack = berlin(2024, 12, 18);
    // A refused clause goes to the leftovers together with its negation, as in "except videos". In
    // "not the largest videos" the negation does not reach the kind: videos is still read and only
    // "not" is left over. "show me all the files" consists of fillers alone, so both lists stay
    // empty.
    expectCases({
        // Passes run in a fixed order, chips come in question order.
        {"in Downloads, videos over 1 GB",
         {{Clause::folder("~/Downloads"), "in Downloads"},
          {Clause::kind(AskFileKind::video), "videos"},
          {Clause::minSize(1 * GB), "over 1 GB"}},
         {}},
        {"Videos over 1 GB in Downloads I haven't opened in 6 months",
         {{Clause::kind(AskFileKind::video), "Videos"},
          {Clause::minSize(1 * GB), "over 1 GB"},
          {Clause::folder("~/Downloads"), "in Downloads"},
          {Clause::date(AskDateField::opened, {std::nullopt, sixMonthsBack}), "haven't opened in 6 months"}},
         {}},
        // The first clause of a slot wins; the second is listed as unparsed.
        {"over 1 GB over 2 GB", {{Clause::minSize(1 * GB), "over 1 GB"}}, {"over 2 GB"}},
        {"in downloads in desktop", {{Clause::folder("~/Downloads"), "in downloads"}}, {"in desktop"}},
        // Stopwords drop at the ends of a run and stay inside it.
        {"videos of the trip to the beach", {{Clause::kind(AskFileKind::video), "videos"}}, {"trip to the beach"}},
        {"show me photos from paris", {{Clause::kind(AskFileKind::image), "photos"}}, {"from paris"}},
        {"show me all the files", {}, {}},
        // Negation refuses the clause after it, fillers in between.
        {"files except videos", {}, {"except videos"}},
        {"large files but not videos", {}, {"but not videos"}},
        {"without any videos", {}, {"without any videos"}},
        {"not the largest videos", {{Clause::kind(AskFileKind::video), "videos"}}, {"not"}},
        // Two kinds are two slots.
        {"videos and photos",
         {{Clause::kind(AskFileKind::video), "videos"}, {Clause::kind(AskFileKind::image), "photos"}},
         {}},
    });
}

// The Ask page's first suggestion where no desktop search records opening:
// every word read, and no rule on the opened date.
TEST(AskFilterParser, ReadsTheSuggestionWithoutDesktopSearchWhole) {
    const auto result = parse("Over 1 GB, not modified since June, in Downloads");
    // The "not" in this sentence has to be absorbed by the clause it belongs to. Were it handled
    // as a refusal, words would remain here.
    EXPECT_TRUE(result.unparsed.empty());
    ASSERT_EQ(result.chips.size(), 3u);
    for (const auto& chip : result.chips) {
        // get_if gives null for clauses that are not date ranges, so the size and folder chips
        // skip the field check.
        const auto* date = std::get_if<Clause::DateRange>(&chip.clause.value);
        if (date) {
            EXPECT_EQ(date->field, AskDateField::modified) << chip.phrase;
        }
        // This clause is a separate alternative with no date field, so the check above would not
        // catch it although it concerns opening too.
        EXPECT_FALSE(std::holds_alternative<Clause::NeverOpened>(chip.clause.value)) << chip.phrase;
    }
}

// A range yields two chips with the same phrase, and its ends are put in order: "between 5GB to
// 1GB" becomes a minimum of 1 GB and a maximum of 5 GB. The first number may borrow the unit of
// the second, but not the reverse, so "between 1gb and 5" is left unread. If one slot is taken,
// the range still fills the other: after "under 10 GB", "between 1 and 5 GB" adds only its
// minimum.
TEST(AskFilterParser, ReadsSizes) {
    // A size needs a direction, so plain "2 GB" is left over while "2 GB or more" is read. Among
    // number words, "a few" counts as 3, "a couple of" as 2 and "half a" gig as 500 MB. At the
    // upper limit, 99999 tb is 99,999 × 10^12 bytes and still passes, whereas 100000 tb is exactly
    // 10^17 and is refused.
    expectCases({
        {"between 1 and 5 GB",
         {{Clause::minSize(1 * GB), "between 1 and 5 GB"}, {Clause::maxSize(5 * GB), "between 1 and 5 GB"}},
         {}},
        {"between 5GB to 1GB",
         {{Clause::minSize(1 * GB), "between 5 gb to 1 gb"}, {Clause::maxSize(5 * GB), "between 5 gb to 1 gb"}},
         {}},
        {"between 1gb and 5", {}, {"between 1 gb and 5"}},
        {"under 10 GB between 1 and 5 GB",
         {{Clause::maxSize(10 * GB), "under 10 GB"}, {Clause::minSize(1 * GB), "between 1 and 5 GB"}},
         {}},
        {"over 2 GB", {{Clause::minSize(2 * GB), "over 2 GB"}}, {}},
        {"over 500MB", {{Clause::minSize(500 * MB), "over 500 mb"}}, {}},
        {"bigger than 500mb", {{Clause::minSize(500 * MB), "bigger than 500 mb"}}, {}},
        {"under 1.5TB", {{Clause::maxSize(1'500 * GB), "under 1.5 tb"}}, {}},
        {"2 GB or more", {{Clause::minSize(2 * GB), "2 GB or more"}}, {}},
        {"2gb+", {{Clause::minSize(2 * GB), "2 gb +"}}, {}},
        {"2 GB and up", {{Clause::minSize(2 * GB), "2 GB and up"}}, {}},
        {"500 MB or less", {{Clause::maxSize(500 * MB), "500 MB or less"}}, {}},
        {"2 GB", {}, {"2 GB"}},
        {"over 2 GB in size", {{Clause::minSize(2 * GB), "over 2 GB in size"}}, {}},
        {">=2gb", {{Clause::minSize(2 * GB), ">= 2 gb"}}, {}},
        // Thousands separators: a comma before three digits goes, any other splits.
        {"over 1,000 MB", {{Clause::minSize(1'000 * MB), "over 1000 MB"}}, {}},
        {"1,000 MB", {}, {"1000 MB"}},
        {"over 1,500 MB", {{Clause::minSize(1'500 * MB), "over 1500 MB"}}, {}},
        {"1,5 GB", {}, {"1 5 GB"}},
        // Number words.
        {"over two gigs", {{Clause::minSize(2 * GB), "over two gigs"}}, {}},
        {"more than a few gigabytes", {{Clause::minSize(3 * GB), "more than a few gigabytes"}}, {}},
        {"over half a gig", {{Clause::minSize(500 * MB), "over half a gig"}}, {}},
        {"over a gig", {{Clause::minSize(1 * GB), "over a gig"}}, {}},
        {"under a couple of gb", {{Clause::maxSize(2 * GB), "under a couple of gb"}}, {}},
        // Units that count only right after the digits.
        {"over 5m", {{Clause::minSize(5 * MB), "over 5 m"}}, {}},
        {"over 5 m", {}, {"over 5 m"}},
        {"over 10k", {{Clause::minSize(10'000), "over 10 k"}}, {}},
        // A three-word comparator is a maximum; "not" refuses a minimum.
        {"no more than 2 GB", {{Clause::maxSize(2 * GB), "no more than 2 GB"}}, {}},
        {"not more than 2 GB", {}, {"not more than 2 GB"}},
        // A size of zero or of 10^17 bytes or more is no size.
        {"over 0 GB", {}, {"over 0 GB"}},
        {"over 100000 tb", {}, {"over 100000 tb"}},
        {"over 99999 tb", {{Clause::minSize(99'999'000'000'000'000), "over 99999 tb"}}, {}},
    });
}

// Several words name both a kind or category and a folder, and the words around them decide.
// "music" alone is audio, but "music folder" is ~/Music; "applications" is a category, but "in
// applications" is /Applications. "downloads" has no such second reading, so it is a folder even
// alone. Adding a synonym to one table can change which reading wins, so test it both bare and
// after "in".
TEST(AskFilterParser, ReadsFoldersCategoriesKindsAndExtensions) {
    const std::string cloud = "~/Library/Mobile Documents/com~apple~CloudDocs";
    expectCases({
        {"videos in my downloads folder",
         {{Clause::kind(AskFileKind::video), "videos"}, {Clause::folder("~/Downloads"), "in my downloads folder"}},
         {}},
        {"downloads", {{Clause::folder("~/Downloads"), "downloads"}}, {}},
        {"my downloads", {{Clause::folder("~/Downloads"), "downloads"}}, {}},
        {"documents", {{Clause::kind(AskFileKind::document), "documents"}}, {}},
        {"in documents", {{Clause::folder("~/Documents"), "in documents"}}, {}},
        {"music", {{Clause::kind(AskFileKind::audio), "music"}}, {}},
        {"music folder", {{Clause::folder("~/Music"), "music folder"}}, {}},
        {"in movies", {{Clause::folder("~/Movies"), "in movies"}}, {}},
        {"movies", {{Clause::kind(AskFileKind::video), "movies"}}, {}},
        {"in icloud drive", {{Clause::folder(cloud), "in icloud drive"}}, {}},
        {"in home", {{Clause::folder("~"), "in home"}}, {}},
        {"system data", {{Clause::category(Category::systemData), "system data"}}, {}},
        {"apps", {{Clause::category(Category::apps), "apps"}}, {}},
        {"applications", {{Clause::category(Category::apps), "applications"}}, {}},
        {"in applications", {{Clause::folder("/Applications"), "in applications"}}, {}},
        {"dev caches and system data",
         {{Clause::category(Category::devCache), "dev caches"}},
         {"system data"}},
        {".MOV files", {{Clause::fileExtension("mov"), ".MOV"}}, {}},
        {".mp4", {{Clause::fileExtension("mp4"), ".mp4"}}, {}},
        {".tar.gz", {}, {".tar.gz"}},
        {".abcdefghijk", {}, {".abcdefghijk"}},
        {"disk images", {{Clause::kind(AskFileKind::diskImage), "disk images"}}, {}},
        {"screen recordings", {{Clause::kind(AskFileKind::video), "screen recordings"}}, {}},
    });
}

TEST(AskFilterParser, ReadsPaths) {
    // Phrases show a path without its quotes, and a trailing slash is dropped, so
    // "/Volumes/Backup/" comes back as "/Volumes/Backup" even among the leftovers. Quoted and bare
    // paths compete for the same folder slot, and a negation refuses a path just as it refuses a
    // kind.
    expectCases({
        // A quoted path keeps its case and its spaces.
        {"videos in \"~/Media/Old Films\"",
         {{Clause::kind(AskFileKind::video), "videos"}, {Clause::folder("~/Media/Old Films"), "in ~/Media/Old Films"}},
         {}},
        {"in the \u201C/Volumes/My Disk\u201D over 1 GB",
         {{Clause::folder("/Volumes/My Disk"), "in the /Volumes/My Disk"}, {Clause::minSize(1 * GB), "over 1 GB"}},
         {}},
        // A second path is refused.
        {"\"~/Media/Old Films\" and /Volumes/Backup/",
         {{Clause::folder("~/Media/Old Films"), "~/Media/Old Films"}},
         {"/Volumes/Backup"}},
        // A bare path loses the punctuation of the sentence around it.
        {"what is in ~/Downloads/?", {{Clause::folder("~/Downloads"), "in ~/Downloads"}}, {}},
        {"not in /tmp", {}, {"not in /tmp"}},
    });
}

TEST(AskFilterParser, BadInputNeverFailsAndLosesNoWords) {
    // The long runs of nines exceed a 64-bit integer, so the conversion must refuse them without
    // wrapping or throwing, and the whole phrase must come back unread. The control-character
    // literals are written in two pieces because a hex escape takes in every hex digit that
    // follows: "\x017" would be one character, not a mark and a 7. Keep them split when adding
    // rows.
    expectCases({
        {"", {}, {}},
        {"   ", {}, {}},
        {" , ; ! ? ( ) [ ] { } \" \u201C \u201D ", {}, {}},
        {".", {}, {"."}},
        {"between 1 and 99999999999999999999 tb", {}, {"between 1 and 99999999999999999999 tb"}},
        {"between 1 and 5 99999999999999999999999999999999999999 tb", {}, {"between 1 and 5 99999999999999999999999999999999999999 tb"}},
        // A placeholder mark typed by the user names no path.
        {"\x01" "7 videos", {{Clause::kind(AskFileKind::video), "videos"}}, {"\x01" "7"}},
        {"\"/a b\" \x01" "1", {{Clause::folder("/a b"), "/a b"}}, {"\x01" "1"}},
        {"\x01" "99999999999999999999999", {}, {"\x01" "99999999999999999999999"}},
        // Digits of other scripts split off their unit but read as no number.
        {"over \u0665gb", {}, {"over \u0665 gb"}},
        // No-break spaces separate words; curly apostrophes are straightened.
        {"videos\u00A0over\u00A01\u00A0GB",
         {{Clause::kind(AskFileKind::video), "videos"}, {Clause::minSize(1 * GB), "over 1 GB"}},
         {}},
        {"haven\u2019t opened in 6 months",
         {{Clause::date(AskDateField::opened, {std::nullopt, berlin(2024, 12, 18)}), "haven't opened in 6 months"}},
         {}},
    });
}

TEST(AskFilterParser, TokenizesAndSplitsWords) {
    struct Piece {
        std::string lower;
        std::string original;
        // True for a unit split off from the digits directly before it. The parser depends on this
        // to accept "over 5m" while leaving "over 5 m" unread.
        bool attached = false;
    };
    // A split-off unit is lowercased in its original form as well, which is where phrases such as
    // "over 500 mb" get their spelling. Ordinals, dates and names such as mp4 stay in one piece.
    // In "1,000,000" the first comma is removed and the second one splits, giving 1000 and 000.
    const struct {
        std::string text;
        std::vector<Piece> tokens;
    } cases[] = {
        {"500MB", {{"500", "500"}, {"mb", "mb", true}}},
        {">=2gb+", {{">=", ">="}, {"2", "2"}, {"gb", "gb", true}, {"+", "+"}}},
        {"gb+", {{"gb", "gb"}, {"+", "+"}}},
        {"<=foo", {{"<=", "<="}, {"foo", "foo"}}},
        {"1.5TB", {{"1.5", "1.5"}, {"tb", "tb", true}}},
        {"1st 21st 3rd", {{"1st", "1st"}, {"21st", "21st"}, {"3rd", "3rd"}}},
        {"mp4 2024-01-05", {{"mp4", "mp4"}, {"2024-01-05", "2024-01-05"}}},
        {"5pm", {{"5", "5"}, {"pm", "pm", true}}},
        {"10/12/2024", {{"10/12/2024", "10/12/2024"}}},
        {"Files... 'quoted' it's:", {{"files", "Files"}, {"quoted", "quoted"}, {"it's", "it's"}}},
        {"1,000,000", {{"1000", "1000"}, {"000", "000"}}},
        {"\u0665gb", {{"\u0665", "\u0665"}, {"gb", "gb", true}}},
    };
    for (const auto& c : cases) {
        const auto tokens = Parser::tokenize(c.text);
        // Has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(tokens.size(), c.tokens.size()) << c.text;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            EXPECT_EQ(tokens[i].lower, c.tokens[i].lower) << c.text;
            EXPECT_EQ(tokens[i].original, c.tokens[i].original) << c.text;
            EXPECT_EQ(tokens[i].attachedUnit, c.tokens[i].attached) << c.text;
            EXPECT_FALSE(tokens[i].isPath) << c.text;
        }
    }
    // Single quotes and backticks also enclose a path, and inside them a space does not end it.
    // The bare path loses its colon and then its slash, but a lone "/" must survive as the root.
    const auto paths = Parser::tokenize("'~/My Stuff' `/opt/X` ~/Docs/: /");
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0].original, "~/My Stuff");
    // Matching uses the lowercase copy; the original keeps its case, since folder clauses that
    // differ only in case are unequal.
    EXPECT_EQ(paths[0].lower, "~/my stuff");
    EXPECT_EQ(paths[1].original, "/opt/X");
    EXPECT_EQ(paths[2].original, "~/Docs");
    EXPECT_EQ(paths[3].original, "/");
    for (const auto& token : paths) EXPECT_TRUE(token.isPath);
}

TEST(AskFilterParser, PlainNumbers) {
    // Digits with at most one dot, which needs a digit on both sides; leading zeros are fine.
    // Signs, exponents and digits of other scripts are refused, so text that passes has one simple
    // form to convert.
    for (const char* yes : {"12", "1.5", "0", "007"}) EXPECT_TRUE(Parser::isPlainNumber(yes)) << yes;
    for (const char* no : {"1.", ".5", "1.2.3", "", "1e5", "-1", "\u0665"}) EXPECT_FALSE(Parser::isPlainNumber(no)) << no;
}

TEST(AskFilterParser, EightThreadsOnFirstUseGetEqualResults) {
    // Run alone (each test is its own process under CTest), this is the first
    // use of the tables and patterns in the process.
    const std::string question = "Videos over 1 GB in Downloads I haven't opened in 6 months";
    constexpr int threads = 8;
    // Sized before any thread starts, so each worker writes its own element and the vector does
    // not reallocate. No lock is needed for the results.
    std::vector<AskFilterParse> results(threads);
    // Holds the workers until all eight have arrived, which makes their first calls overlap as
    // closely as possible. The count must equal the number of threads: with fewer arrivals they
    // would wait forever.
    std::latch start(threads);
    {
        // jthread joins in its destructor, so the end of this inner scope waits for all workers.
        // The results are read only after that, and the latch and the vector outlive the threads
        // that refer to them.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            // The index is captured by value because the loop goes on changing it while earlier
            // workers run.
            workers.emplace_back([&, t] {
                start.arrive_and_wait();
                results[static_cast<std::size_t>(t)] = parse(question);
            });
        }
    }
    // Equal results alone would also hold if every thread had read nothing; the count shows that
    // the question was really parsed.
    ASSERT_EQ(results[0].chips.size(), 4u);
    for (const auto& result : results) EXPECT_EQ(result, results[0]);
    // A later call on the main thread must agree too, so the state left behind by the concurrent
    // first use is still usable.
    EXPECT_EQ(parse(question), results[0]);
}

}  // namespace
}  // namespace velmora
