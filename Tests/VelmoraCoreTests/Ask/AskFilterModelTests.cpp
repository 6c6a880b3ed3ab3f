/*
 * Checks the value types a question is turned into: file kinds, clauses, date bounds, chips and
 * the parse that holds them. A clause comes from a static factory, a chip adds an origin and a
 * phrase to it, and a parse gathers chips together with the words left over. The slot string links
 * these layers: it is the chip's id, it decides whether a size floor may be added, and it is what
 * a caller passes to remove a chip. The tests share no mutable state and compare whole values, so
 * a new field that takes part in equality affects them too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "Ask/AskFileKind.hpp"
#include "Ask/AskFilterDefaults.hpp"
#include "Ask/AskFilterParse.hpp"
#include "AskFilterTestSupport.hpp"
#include "LargeFiles/LargeFileKind.hpp"

namespace velmora {
namespace {

using test::berlin;
using Clause = AskFilterClause;

// Builds a chip as if it had been read from a question. The phrase defaults to empty for tests
// that look only at slot, symbol or equality; where a phrase is compared, pass it, since it
// belongs to the chip's value.
AskFilterChip parsedChip(Clause clause, std::string phrase = "") {
    return {std::move(clause), AskFilterOrigin::parsed, std::move(phrase)};
}

TEST(AskFileKind, RawValuesLabelsAndExtensions) {
    std::vector<std::string> raw;
    for (const auto kind : AskFileKind::allCases) {
        raw.emplace_back(AskFileKind(kind).rawValue());
        // Reading a raw value back must give the same kind, so renaming one on only one side of
        // the conversion fails here.
        EXPECT_EQ(AskFileKind::fromRaw(AskFileKind(kind).rawValue()), AskFileKind(kind));
    }
    EXPECT_EQ(raw, (std::vector<std::string>{"video", "image", "audio", "pdf", "document", "archive", "diskImage"}));
    // Lookup is exact: a capital letter, a space inside the name, an empty string and a plural
    // form are all refused.
    for (const char* unknown : {"Video", "disk image", "", "videos"}) EXPECT_FALSE(AskFileKind::fromRaw(unknown));
    EXPECT_EQ(AskFileKind(AskFileKind::diskImage).label(), "Disk images");
    EXPECT_EQ(AskFileKind(AskFileKind::pdf).label(), "PDFs");

    const auto video = AskFileKind(AskFileKind::video).extensions();
    // These are vector comparisons, so order counts as well as content: a new extension has to be
    // added here at the same position in which extensions() returns it.
    EXPECT_EQ(video, (std::vector<std::string>{"avi", "flv", "m2ts", "m4v", "mkv", "mov", "mp4", "mpeg", "mpg", "mts",
                                               "prores", "webm", "wmv"}));
    EXPECT_EQ(AskFileKind(AskFileKind::archive).extensions(),
              (std::vector<std::string>{"7z", "bz2", "cpio", "gz", "lzma", "rar", "tar", "tbz", "tgz", "xz", "zip", "zst"}));
    EXPECT_EQ(AskFileKind(AskFileKind::diskImage).extensions(),
              (std::vector<std::string>{"cdr", "dmg", "img", "iso", "mpkg", "pkg", "sparseimage", "toast", "xip"}));
    // The three large-file kinds are the same sets as the large-file list's.
    for (const auto& ext : video) EXPECT_TRUE(LargeFileKind::isVideoExtension(ext)) << ext;
    // The loop above shows only that the large-file list knows each Ask extension. Equal counts
    // then rule out further extensions on the large-file side.
    EXPECT_EQ(video.size(), LargeFileKind::videoExtensions().size());
    const auto documents = AskFileKind(AskFileKind::document).extensions();
    // "pdf" is a kind of its own and also a document extension, so an extension does not map back
    // to a single kind.
    EXPECT_NE(std::find(documents.begin(), documents.end(), "pdf"), documents.end());
    // Only the first image extension is pinned; the rest of that list can change without failing
    // this test.
    EXPECT_EQ(AskFileKind(AskFileKind::image).extensions().front(), "jpg");
}

TEST(AskFilterClause, SlotsAndSymbols) {
    const AskDateBound march{berlin(2025, 3, 1), berlin(2025, 4, 1)};
    // A slot is the place a clause competes for. A date range on the opened field and neverOpened
    // share "date.opened", so they exclude each other, while kinds and extensions append their own
    // name and can stand side by side. All folders share one slot, as do all categories.
    const struct {
        Clause clause;
        const char* slot;
        const char* symbol;
    } cases[] = {
        {Clause::minSize(1), "size.min", "scalemass"},
        {Clause::maxSize(1), "size.max", "scalemass"},
        {Clause::date(AskDateField::opened, march), "date.opened", "eye"},
        {Clause::neverOpened(), "date.opened", "eye"},
        {Clause::date(AskDateField::modified, march), "date.modified", "calendar"},
        {Clause::date(AskDateField::added, march), "date.added", "calendar"},
        {Clause::kind(AskFileKind::video), "kind.video", "doc"},
        {Clause::kind(AskFileKind::diskImage), "kind.diskImage", "doc"},
        {Clause::fileExtension("mov"), "ext.mov", "doc"},
        {Clause::folder("~/Downloads"), "folder", "folder"},
        {Clause::category(Category::media), "category", "square.grid.2x2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.clause.slot(), c.slot);
        EXPECT_EQ(parsedChip(c.clause).id(), c.slot);
        EXPECT_EQ(parsedChip(c.clause).systemImage(), c.symbol) << c.slot;
    }
}

TEST(AskFilterClause, EqualityAndHashingAreByValue) {
    // These bounds differ only in a missing end against an end at the default date. Treating "no
    // end" as a zero date would make an open range equal to one that ends at that date.
    const AskDateBound openEnd{berlin(2025, 3, 1), std::nullopt};
    const AskDateBound epochEnd{berlin(2025, 3, 1), Date{}};
    EXPECT_NE(Clause::date(AskDateField::added, openEnd), Clause::date(AskDateField::added, epochEnd));
    // Unequal values may legally share a hash, so this asks for more than hashing requires: a
    // change to the mixing can fail here while equality still works.
    EXPECT_NE(openEnd.hashValue(), epochEnd.hashValue());
    EXPECT_EQ(Clause::folder("~/Downloads"), Clause::folder("~/Downloads"));
    EXPECT_NE(Clause::folder("~/Downloads"), Clause::folder("~/downloads"));
    // The byte count is the same on both sides, so only the clause type tells them apart; both
    // comparison and hash must include it.
    EXPECT_NE(Clause::minSize(5), Clause::maxSize(5));
    EXPECT_NE(Clause::minSize(5).hashValue(), Clause::maxSize(5).hashValue());
    // Equal values made apart hash alike; other kinds, fields or folders do not.
    const std::string downloads = std::string("~/") + "Downloads";
    EXPECT_EQ(Clause::folder(downloads).hashValue(), Clause::folder("~/Downloads").hashValue());
    EXPECT_NE(Clause::folder("~/Downloads").hashValue(), Clause::folder("~/downloads").hashValue());
    const AskDateBound sameOpenEnd{berlin(2025, 3, 1), std::nullopt};
    EXPECT_EQ(Clause::date(AskDateField::added, openEnd).hashValue(),
              Clause::date(AskDateField::added, sameOpenEnd).hashValue());
    EXPECT_NE(Clause::date(AskDateField::added, openEnd).hashValue(),
              Clause::date(AskDateField::modified, openEnd).hashValue());
    EXPECT_EQ(Clause::kind(*AskFileKind::fromRaw("video")).hashValue(),
              Clause::kind(AskFileKind::video).hashValue());
    EXPECT_NE(Clause::kind(AskFileKind::video).hashValue(), Clause::kind(AskFileKind::diskImage).hashValue());
    // The same clause from another origin is another chip with the same identity.
    const AskFilterChip parsed = parsedChip(Clause::minSize(5));
    const AskFilterChip guessed{Clause::minSize(5), AskFilterOrigin::appleIntelligence, ""};
    EXPECT_NE(parsed, guessed);
    EXPECT_EQ(parsed.id(), guessed.id());
    EXPECT_EQ(toText(AskFilterOrigin::appleIntelligence), "appleIntelligence");
    EXPECT_EQ(askFilterOriginFromText("implicit"), AskFilterOrigin::implicit);
    // Text conversion is case-sensitive, and an unknown spelling gives no value instead of a
    // default field.
    EXPECT_EQ(askDateFieldFromText("Opened"), std::nullopt);
}

TEST(AskDateBound, StartIsInsideEndIsNot) {
    const AskDateBound march{berlin(2025, 3, 1), berlin(2025, 4, 1)};
    EXPECT_TRUE(march.contains(berlin(2025, 3, 1)));
    // 23:59:59 on 31 March is still inside. Writing the end as the first instant of the next month
    // avoids having to choose a last moment of the day.
    EXPECT_TRUE(march.contains(berlin(2025, 3, 31, 23) + std::chrono::minutes{59} + std::chrono::seconds{59}));
    EXPECT_FALSE(march.contains(berlin(2025, 4, 1)));
    EXPECT_FALSE(march.contains(berlin(2025, 3, 1) - std::chrono::microseconds{1}));
    // A missing side sets no limit: without a start even the distant past matches, and a bound
    // with neither side accepts the year 2099.
    const AskDateBound before{std::nullopt, berlin(2025, 4, 1)};
    EXPECT_TRUE(before.contains(distantPast()));
    EXPECT_TRUE(AskDateBound{}.contains(berlin(2099, 1, 1)));
}

TEST(AskFilterParse, SizeFloorAndRemovedSlots) {
    // This is the exact chip the floor is expected to add. Its phrase is empty because no words of
    // the question stand behind it.
    const AskFilterChip implicit{Clause::minSize(AskFilterDefaults::sizeFloor), AskFilterOrigin::implicit, ""};
    const AskFilterChip videos = parsedChip(Clause::kind(AskFileKind::video), "videos");
    const AskFilterChip atMost = parsedChip(Clause::maxSize(5'000'000'000), "under 5 GB");

    const AskFilterParse kindOnly{"videos", {videos}, {"of the trip"}};
    const auto floored = kindOnly.addingSizeFloor();
    // The floor goes in front of the chips already there, while text and leftover words are
    // carried over as they were.
    EXPECT_EQ(floored.chips, (std::vector<AskFilterChip>{implicit, videos}));
    EXPECT_EQ(floored.text, kindOnly.text);
    EXPECT_EQ(floored.unparsed, kindOnly.unparsed);
    EXPECT_EQ(floored.addingSizeFloor(), floored);  // one implicit chip only

    // A maximum alone also suppresses the floor, although the "size.min" slot is free: "under 5
    // GB" stays a parse with one chip.
    const AskFilterParse maxOnly{"under 5 GB", {atMost}, {}};
    EXPECT_EQ(maxOnly.addingSizeFloor(), maxOnly);
    // A minimum from another origin counts as well, even at 1 byte, so the check goes by the
    // clause and not by who supplied it or how large it is.
    const AskFilterParse guessedMin{"", {{Clause::minSize(1), AskFilterOrigin::appleIntelligence, "big"}}, {}};
    EXPECT_EQ(guessedMin.addingSizeFloor(), guessedMin);
    EXPECT_EQ(AskFilterParse{}.addingSizeFloor().chips, std::vector<AskFilterChip>{implicit});

    // Removal takes slot names, returns the chips that remain and leaves the parse alone. An empty
    // set gives back the full list.
    EXPECT_EQ(floored.chipsRemoving({"size.min"}), std::vector<AskFilterChip>{videos});
    EXPECT_EQ(floored.chipsRemoving({}), floored.chips);
    EXPECT_EQ(floored.chips.size(), 2u);  // the parse itself is unchanged

    // Emptiness depends on chips alone: this parse has text and leftover words, yet counts as
    // empty.
    EXPECT_TRUE(AskFilterParse({"nothing read", {}, {"nothing read"}}).isEmpty());
    EXPECT_FALSE(kindOnly.isEmpty());
    EXPECT_NE(kindOnly, floored);
    EXPECT_NE(kindOnly.hashValue(), floored.hashValue());
}

}  // namespace
}  // namespace velmora
