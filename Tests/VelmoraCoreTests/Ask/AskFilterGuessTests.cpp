// Model guesses for the gaps of a filter question: which words allow which
// clause, the checked conversion into chips (empty slots only, values in
// range, dates up to today, folders that never climb out) and the texts of
// the request. Guesses are scripted; no model runs.
#include <gtest/gtest.h>

#include "Ask/AskFilterGuess.hpp"
#include "Ask/AskFilterGuessPrompt.hpp"
#include "Ask/AskFilterParser.hpp"
#include "Ask/AskFilterPlausibility.hpp"
#include "AskFilterTestSupport.hpp"
#include "Model/StoredDateCodec.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::berlin;
using Clause = AskFilterClause;

// The shared calendar with Berlin time and weeks from Monday, under a short name because almost
// every call below needs it.
const Calendar& calendar() {
    return test::berlinMondays();
}

// The chip a guess is expected to make: marked as coming from the model, with the unread words as
// its phrase, so it can be told from a parsed chip.
AskFilterChip modelChip(Clause clause, std::string phrase) {
    return {std::move(clause), AskFilterOrigin::appleIntelligence, std::move(phrase)};
}

// Makes a parse result by hand. The runs are the stretches of words the parser could not read, and
// the chips are the slots that are already taken.
AskFilterParse unread(std::vector<std::string> runs, std::vector<AskFilterChip> chips = {}) {
    return {"", std::move(chips), std::move(runs)};
}

// ---- Plausibility ----

TEST(AskFilterPlausibility, WordsAllowOnlyTheClausesTheyTrigger) {
    // The values in these clauses play no part: a size of one byte and a date without bounds will
    // do, because the check looks at what sort of clause it is and which words speak for it.
    const auto video = Clause::kind(AskFileKind::video);
    const auto size = Clause::minSize(1);
    const auto date = Clause::date(AskDateField::added, {});
    const struct {
        std::vector<std::string> words;
        Clause clause;
        bool allowed;
    } cases[] = {
        {{"big files"}, size, false},
        {{"a couple of gigs"}, size, true},
        {{"2gb"}, Clause::maxSize(1), true},
        {{"½ gig"}, size, true},    // a fraction is a number character
        {{"٣ files"}, size, true},  // so is a digit of another script
        {{"videos"}, video, true},  // the singular rule
        {{"clips"}, video, true},
        {{"recording"}, video, true},
        {{"recording"}, Clause::kind(AskFileKind::audio), true},
        {{"pdfs"}, Clause::kind(AskFileKind::pdf), true},
        {{"pdfs"}, Clause::kind(AskFileKind::document), true},
        {{"pdfs"}, Clause::category(Category::documents), true},
        {{"installers"}, Clause::kind(AskFileKind::diskImage), true},
        {{"dmg"}, Clause::kind(AskFileKind::diskImage), true},
        {{"pics"}, Clause::kind(AskFileKind::image), true},
        {{"gas"}, Clause::kind(AskFileKind::image), false},
        {{"node_modules"}, Clause::category(Category::devCache), true},
        {{"system data"}, Clause::category(Category::systemData), true},
        {{"other stuff, misc"}, Clause::category(Category::other), false},
        {{"from 2023"}, date, true},
        {{"from 23"}, date, false},
        {{"last christmas"}, date, true},
        {{"in sept."}, date, true},
        {{"never opened"}, Clause::neverOpened(), true},
        {{"stuff I opened"}, Clause::neverOpened(), true},
        {{"untouched"}, Clause::neverOpened(), false},
        {{".mov files"}, Clause::fileExtension("mov"), true},
        {{"mov files"}, Clause::fileExtension("mov"), true},
        {{"movies"}, Clause::fileExtension("mov"), false},
        {{"downloads folder"}, Clause::folder("~/Downloads"), true},
        {{"my Downloads"}, Clause::folder("~/Downloads"), true},
        {{"my stuff"}, Clause::folder("~/Downloads"), false},
        {{"my Home folder"}, Clause::folder("~"), true},
        {{"my folder"}, Clause::folder("~"), false},
        {{"on iCloud Drive"}, Clause::folder("~/Library/Mobile Documents/com~apple~CloudDocs"), true},
        {{"in the cloud"}, Clause::folder("~/Library/Mobile Documents/com~apple~CloudDocs"), false},
        {{"holiday", "photos"}, Clause::kind(AskFileKind::image), true},  // runs are joined
        {{}, size, false},
        {{}, Clause::neverOpened(), false},
    };
    for (const auto& c : cases) {
        // The brackets show in a failure message where one run ends and the next begins.
        std::string joined;
        for (const auto& w : c.words) joined += "[" + w + "]";
        EXPECT_EQ(AskFilterPlausibility(c.words).allows(c.clause), c.allowed)
            << joined << " " << c.clause.slot();
    }
}

TEST(AskFilterPlausibility, BuildsItsWordsAndText) {
    // The text is the runs in lower case joined by a space, with punctuation kept. The words are
    // split at everything except letters, digits and underscores, so "ski_trip's" gives "ski_trip"
    // and "s". A plural adds its singular beside it: "vidéos" also gives "vidéo", accent intact.
    const AskFilterPlausibility words({"Old Vidéos...", "from-the ski_trip's"});
    EXPECT_EQ(words.text(), "old vidéos... from-the ski_trip's");
    EXPECT_EQ(words.words(),
              (std::set<std::string, std::less<>>{"old", "vidéos", "vidéo", "from", "the", "ski_trip", "s"}));
    EXPECT_TRUE(words.hasDate());  // "old"
    EXPECT_FALSE(words.hasNumber());
    // No runs at all give no words, so nothing is allowed, as the last two rows of the table above
    // show.
    const AskFilterPlausibility none(std::vector<std::string>{});
    EXPECT_TRUE(none.words().empty());
    EXPECT_EQ(none.text(), "");
}

// ---- Reading the fields ----

TEST(AskFilterGuess, ReadsDatesUpToToday) {
    // The current time is in the afternoon, so midnight of the same day still counts as past while
    // the next midnight does not.
    const auto now = test::june18();
    // A month without a day means its first day. Blanks and tabs around the date are dropped, but
    // a line break makes it unreadable. 1970-01-01 is the earliest date taken, even though that
    // midnight in Berlin falls an hour before the start of Unix time.
    const struct {
        std::optional<std::string> text;
        std::optional<Date> date;
    } cases[] = {
        {"2025-02-01", berlin(2025, 2, 1)},
        {" 2025-02-01\t", berlin(2025, 2, 1)},
        {"2025-2", berlin(2025, 2, 1)},
        {"2025-02-28", berlin(2025, 2, 28)},
        {"2024-02-29", berlin(2024, 2, 29)},
        {"1970-01-01", berlin(1970, 1, 1)},
        {"2025-06-18", berlin(2025, 6, 18)},  // today's start is not after now
        {"2025-02-30", std::nullopt},         // rolls into March
        {"2025-06-19", std::nullopt},         // the future
        {"1969-12-31", std::nullopt},
        {"25-02-01", std::nullopt},
        {"2025/02/01", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-00-10", std::nullopt},
        {"2025-02-01-04", std::nullopt},
        {"2025", std::nullopt},
        {"2025-02-01\n", std::nullopt},
        {"2025-0x-01", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // An absent text is shown as "(absent)", so it can be told from an empty one.
        EXPECT_EQ(AskFilterGuess::date(c.text, now, calendar()), c.date) << c.text.value_or("(absent)");
    }
}

TEST(AskFilterGuess, CleansFolders) {
    // A folder must begin with a slash, or with a tilde that stands alone or before a slash, so
    // "~user/x" is refused. Outer white space goes, here including line breaks, and so do closing
    // slashes, except that "/" itself stays. A ".." part is refused wherever it stands, while "."
    // is kept as written. The length of 5 is given so that the zero byte inside the text is not
    // taken for its end.
    const struct {
        std::optional<std::string> text;
        std::optional<std::string> folder;
    } cases[] = {
        {"~/Downloads/", "~/Downloads"},
        {" ~/Movies\n", "~/Movies"},
        {"~", "~"},
        {"~/", "~"},
        {"/", "/"},
        {"/Volumes/Work//", "/Volumes/Work"},
        {"/a/./b", "/a/./b"},
        {"Downloads", std::nullopt},
        {"~user/x", std::nullopt},
        {"~/../etc", std::nullopt},
        {"/tmp/..", std::nullopt},
        {"~/a\nb", std::nullopt},
        {"~/a\u2028b", std::nullopt},
        {std::string("~/a\0b", 5), std::nullopt},
        {"  ", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AskFilterGuess::cleanFolder(c.text), c.folder) << c.text.value_or("-");
}

// ---- Chips from a guess ----

TEST(AskFilterGuess, SizesNeedANumberAndAnEmptySlot) {
    // Fields that are not set make no chips, so each test fills in only what it is about and
    // changes the same guess from step to step.
    AskFilterGuess guess;
    guess.minSizeMB = 500;
    const auto now = test::june18();
    // "big holiday videos": the parser read the kind and left "holiday".
    const auto holiday = AskFilterParser::parse("big holiday videos", now, calendar());
    // Makes sure the question really leaves only "holiday"; otherwise the next check could pass
    // for another reason.
    ASSERT_EQ(holiday.unparsed, std::vector<std::string>{"holiday"});
    // "holiday" holds neither a number nor a unit, so the guessed 500 MB is dropped although the
    // slot is free.
    EXPECT_TRUE(guess.chips(holiday, now, calendar()).empty());

    const auto megs = AskFilterParser::parse("over five hundred megs", now, calendar());
    // Megabytes are decimal: 500 x 1,000,000 gives 500,000,000 bytes. The phrase is the whole
    // unread run, not only the words about the size.
    EXPECT_EQ(guess.chips(megs, now, calendar()),
              std::vector<AskFilterChip>{modelChip(Clause::minSize(500'000'000), "over five hundred megs")});

    // The implicit floor does not block a model size; a parsed one does.
    const AskFilterChip floor{Clause::minSize(100'000'000), AskFilterOrigin::implicit, ""};
    const AskFilterChip videos{Clause::kind(AskFileKind::video), AskFilterOrigin::parsed, "videos"};
    guess.minSizeMB = 2000;
    // The result holds only the new chip and does not repeat the two passed in. The video chip
    // fills another slot and so does not stand in the way.
    EXPECT_EQ(guess.chips(unread({"about 2 gigs"}, {floor, videos}), now, calendar()),
              std::vector<AskFilterChip>{modelChip(Clause::minSize(2'000'000'000), "about 2 gigs")});
    const AskFilterChip parsedMin{Clause::minSize(5), AskFilterOrigin::parsed, "over 5 B"};
    // Even a parsed minimum of 5 bytes wins over the guess, since what the user wrote counts and
    // not how much it filters.
    EXPECT_TRUE(guess.chips(unread({"about 2 gigs"}, {parsedMin}), now, calendar()).empty());

    // Range: 1 MB to 100 TB; a minimum above the maximum still gives both.
    for (const std::int64_t bad : {0LL, -5LL, 100'000'001LL}) {
        // Zero, a negative number and one megabyte above the limit are dropped, not moved to the
        // nearest allowed value. Both fields are set, so both ends of the size are checked.
        guess.minSizeMB = bad;
        guess.maxSizeMB = bad;
        EXPECT_TRUE(guess.chips(unread({"5 gigs"}), now, calendar()).empty()) << bad;
    }
    // The upper limit itself is allowed: 100,000,000 MB is 100 TB, or 100,000,000,000,000 bytes.
    // Sizes are not checked against each other, unlike the two ends of a date range.
    guess.minSizeMB = 100'000'000;
    guess.maxSizeMB = 1;
    EXPECT_EQ(guess.chips(unread({"5 gigs"}), now, calendar()),
              (std::vector<AskFilterChip>{modelChip(Clause::minSize(100'000'000'000'000), "5 gigs"),
                                          modelChip(Clause::maxSize(1'000'000), "5 gigs")}));
}

TEST(AskFilterGuess, DatesNeedDateWordsAndLieInThePast) {
    AskFilterGuess guess;
    guess.addedAfter = "2024-12-01";
    guess.addedBefore = "2025-03-01";
    const auto ski = unread({"from the ski trip last winter"});
    // Both bounds go into one chip, because a date field is a single slot. The words "last winter"
    // are what allows it.
    EXPECT_EQ(guess.chips(ski, test::june18(), calendar()),
              std::vector<AskFilterChip>{
                  modelChip(Clause::date(AskDateField::added, {berlin(2024, 12, 1), berlin(2025, 3, 1)}),
                            "from the ski trip last winter")});
    // On February 1 the end lies in the future: only the start stays.
    EXPECT_EQ(guess.chips(ski, berlin(2025, 2, 1, 12), calendar()),
              std::vector<AskFilterChip>{
                  modelChip(Clause::date(AskDateField::added, {berlin(2024, 12, 1), std::nullopt}),
                            "from the ski trip last winter")});
    // Without a date word nothing; an empty or reversed range nothing; an
    // impossible end leaves the start.
    EXPECT_TRUE(guess.chips(unread({"from the ski trip"}), test::june18(), calendar()).empty());
    // Start and end are now the same midnight, so no moment lies between them and the whole range
    // is dropped, not just its end.
    guess.addedBefore = "2024-12-01";
    EXPECT_TRUE(guess.chips(ski, test::june18(), calendar()).empty());
    // 30 February cannot be read and counts as absent. That is different from the reversed range,
    // where both dates can be read but contradict each other.
    guess.addedBefore = "2025-02-30";
    EXPECT_EQ(guess.chips(ski, test::june18(), calendar()).front().clause,
              Clause::date(AskDateField::added, {berlin(2024, 12, 1), std::nullopt}));

    // A parsed date of the same field keeps the model's out; other fields stay open.
    const AskFilterChip parsed{Clause::date(AskDateField::added, {berlin(2025, 1, 1), std::nullopt}),
                               AskFilterOrigin::parsed, "added this year"};
    // The guess still carries its date added from the steps above. The parsed chip blocks that
    // one, so the single chip left must be for the date modified.
    guess.modifiedBefore = "2025-01-01";
    const auto chips = guess.chips(unread({"last winter"}, {parsed}), test::june18(), calendar());
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_EQ(chips[0].clause, Clause::date(AskDateField::modified, {std::nullopt, berlin(2025, 1, 1)}));
}

TEST(AskFilterGuess, KindsCategoriesFoldersAndNeverOpened) {
    const auto now = test::june18();
    const AskFilterChip videos{Clause::kind(AskFileKind::video), AskFilterOrigin::parsed, "videos"};

    AskFilterGuess kind;
    kind.kind = AskFileKind::image;
    // The word would allow an image, but the parsed videos already fill the kind slot.
    EXPECT_TRUE(kind.chips(unread({"photos"}, {videos}), now, calendar()).empty());
    EXPECT_EQ(kind.chips(unread({"photos"}), now, calendar()),
              std::vector<AskFilterChip>{modelChip(Clause::kind(AskFileKind::image), "photos")});

    AskFilterGuess category;
    category.category = Category::other;
    // The category "other" is never taken from a guess, not even when the word itself is there.
    EXPECT_TRUE(category.chips(unread({"other things"}), now, calendar()).empty());
    category.category = Category::media;
    EXPECT_EQ(category.chips(unread({"media"}), now, calendar()).size(), 1u);

    AskFilterGuess folder;
    folder.folder = "Downloads";
    // The word matches, but the guess is no full path, and it is not completed to one.
    EXPECT_TRUE(folder.chips(unread({"downloads"}), now, calendar()).empty());
    folder.folder = "~/Downloads/";
    // The folder is cleaned first, so the chip holds it without the closing slash. The word is
    // found without regard to case.
    EXPECT_EQ(folder.chips(unread({"stuff in downloads"}), now, calendar()),
              std::vector<AskFilterChip>{modelChip(Clause::folder("~/Downloads"), "stuff in downloads")});
    folder.folder = "~/../etc";
    // The word "etc" is present, so it is the ".." in the path that keeps the chip out.
    EXPECT_TRUE(folder.chips(unread({"etc"}), now, calendar()).empty());

    // The opened range and never opened share a slot: the range comes first.
    AskFilterGuess opened;
    opened.openedBefore = "2024-01-01";
    opened.neverOpened = true;
    // The words allow both clauses, but the slot takes only one. The range comes first, and never
    // opened is left out without replacing it.
    EXPECT_EQ(opened.chips(unread({"not opened since 2024, never"}), now, calendar()),
              std::vector<AskFilterChip>{
                  modelChip(Clause::date(AskDateField::opened, {std::nullopt, berlin(2024, 1, 1)}),
                            "not opened since 2024, never")});
    // With the range gone the slot is free and never opened can take it.
    opened.openedBefore.reset();
    EXPECT_EQ(opened.chips(unread({"never touched"}), now, calendar()).front().clause, Clause::neverOpened());
    // A false answer from the model counts like no answer; it does not turn into a filter for
    // opened files.
    opened.neverOpened = false;
    EXPECT_TRUE(opened.chips(unread({"never touched"}), now, calendar()).empty());

    // These words would allow a size, a kind, a date, a folder and never opened, yet chips come
    // only from filled fields. The words can block a guess but never make one.
    EXPECT_TRUE(AskFilterGuess{}
                    .chips(unread({"5 videos from last year in downloads, never"}), now, calendar())
                    .empty());
}

// ---- The request texts ----

TEST(AskFilterGuessPrompt, InstructionsAndLabel) {
    // 22:30 UTC is already the 19th in Berlin.
    const auto text = AskFilterGuessPrompt::instructions(*StoredDateCodec::date("2025-06-18 22:30:00.000"),
                                                         calendar(), PlatformWords::macOS());
    // The text is compared in full because the code that reads the answer relies on it: sizes are
    // multiplied by 1,000,000, dates are read as yyyy-MM-dd and refused after today, and folders
    // must begin with ~/ or a slash. A change to one side has to be made on the other.
    EXPECT_EQ(text,
              "You turn a few words about files on a Mac into search filters. Today is 2025-06-19.\n"
              "Fill only the fields the words clearly ask for and leave every other field empty. Most words "
              "need no "
              "field at all.\n"
              "Never fill a size unless the words give a size. Never fill a date unless the words name a "
              "time, such "
              "as a season, a month or an event with a date.\n"
              "Sizes are in decimal megabytes (1 GB = 1000 MB). Dates are yyyy-MM-dd, never in the future.\n"
              "Folders start with ~/ for the home folder. Never invent a folder the words do not name.\n"
              "If the words are not about files, leave every field empty.\n"
              "Category is only for the words system data, developer caches, media, documents or apps.");
    // The literal above is broken up for width, so its pieces do not match the lines of the text;
    // seven lines are what the model gets.
    EXPECT_EQ(test::lines(text).size(), 7u);
    // Without platform words the text speaks of "a computer" and names no system. Only the start
    // is compared.
    EXPECT_TRUE(
        AskFilterGuessPrompt::instructions(test::june18(), calendar())
            .starts_with("You turn a few words about files on a computer into search filters. Today is "
                         "2025-06-18.\n"));

    EXPECT_EQ(AskFilterGuessPrompt::label(PlatformWords::macOS()),
              "Filled on this Mac by Apple Intelligence. Check the chips.");
    // The default label names no product, since nothing is known about which model filled the
    // chips.
    EXPECT_EQ(AskFilterGuessPrompt::label(),
              "Filled on this computer by an on-device model. Check the chips.");
}

TEST(AskFilterGuessPrompt, PromptLines) {
    const AskFilterChip gigabyte{Clause::minSize(1'000'000'000), AskFilterOrigin::parsed, "over 1 GB"};
    // The chip appears with its label "Over 1 GB" and not with the words typed, "over 1 GB".
    EXPECT_EQ(
        AskFilterGuessPrompt::prompt(unread({"from the ski trip"}, {gigabyte}), calendar(), "en_US_POSIX"),
        "Words to read: from the ski trip\nAlready read, leave these out: Over 1 GB");

    const AskFilterChip videos{Clause::kind(AskFileKind::video), AskFilterOrigin::parsed, "videos"};
    // Runs are joined by commas and chips by semicolons, each in the order given.
    EXPECT_EQ(AskFilterGuessPrompt::prompt(unread({"holiday", "ski"}, {videos, gigabyte}), calendar(),
                                           "en_US_POSIX"),
              "Words to read: holiday, ski\nAlready read, leave these out: Videos; Over 1 GB");

    // Without chips one line; long words are cut at 300 characters.
    const std::string long_(400, 'w');
    // The text ends after the words: no second line and no line break follow when nothing has been
    // read yet.
    EXPECT_EQ(AskFilterGuessPrompt::prompt(unread({long_}), calendar(), "en_US_POSIX"),
              "Words to read: " + std::string(300, 'w'));
    // Each é takes two bytes in UTF-8, so 300 characters are 600 bytes. A limit counted in bytes
    // would stop after 150 of them.
    std::string e;
    for (int i = 0; i < 350; ++i) e += "é";
    EXPECT_EQ(AskFilterGuessPrompt::prompt(unread({e}), calendar(), "en_US_POSIX"),
              "Words to read: " + e.substr(0, 600));
    // A letter with its combining accent counts as one character and is never cut apart.
    const std::string accented = std::string(299, 'w') + "e\u0301";
    // 299 letters and the accented one make 300 characters, though they are 301 code points. The
    // accent stays and only "xyz" is cut off.
    EXPECT_EQ(AskFilterGuessPrompt::prompt(unread({accented + "xyz"}), calendar(), "en_US_POSIX"),
              "Words to read: " + accented);
}

}  // namespace
}  // namespace velmora
