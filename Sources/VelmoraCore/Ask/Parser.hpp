// The working record of one filter-parser call: the question's tokens, the
// state of each token, and the chips claimed so far, with the operations every
// word matcher shares (reading words, matching phrases, negation, claiming).
// The frame lives in Parser.cpp, the size, folder, category and kind words in
// ParserWords.cpp, the date words in ParserDates.cpp.
//
// A parser belongs to one call on one thread. The word tables and the three
// tokenizer patterns are built once per process, on first use, from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Ask/AskDateBound.hpp"
#include "Ask/AskDateField.hpp"
#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterClause.hpp"
#include "Ask/AskFilterParse.hpp"
#include "Ask/AskFolders.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class Parser {
public:
    using Index = std::ptrdiff_t;
    // A list of words matched against consecutive tokens.
    using Phrase = std::vector<std::string_view>;
    // Phrases as matchAny tries them: longest first, equal lengths in table order.
    using PhraseList = std::vector<Phrase>;

    // One word of the question.
    struct Token {
        std::string lower;     // lower-cased; every table comparison reads this
        std::string original;  // as typed (number-and-unit pieces: lower-cased)
        bool attachedUnit = false;  // letters that followed digits in one word ("500mb")
        bool isPath = false;        // a quoted path, or a word that begins with "~" or "/"
        bool operator==(const Token&) const = default;
    };

    // Free tokens take part in matching; the others never return to free.
    enum class TokenState { free, used, rejected };

    enum class TimeUnit { day, week, month, year };

    // A date phrase: its first moment, the first moment after it (absent for
    // open-ended phrases such as "last week") and the tokens it spans.
    struct Point {
        double start = 0;
        std::optional<double> end;
        Index length = 0;
    };
    // A span counted back from the start of today, and the tokens it spans.
    struct Span {
        double date = 0;
        Index length = 0;
    };
    struct Number {
        double value = 0;
        Index length = 0;
    };
    struct Size {
        std::int64_t bytes = 0;
        Index length = 0;
    };
    // A date-field phrase ("last modified", "haven't been opened", "unopened").
    struct FieldPhrase {
        AskDateField field = AskDateField::added;
        bool negated = false;
        bool never = false;
        Index length = 0;
    };
    struct DateAfterField {
        AskDateBound bound;
        Index length = 0;
    };

    struct Tables;  // the word tables, ParserTables.hpp
    static const Tables& tables();

    Parser(std::string_view text, Date now, const Calendar& calendar, const AskFolders& folders);

    // Runs every pass in the fixed order and assembles the result.
    AskFilterParse run();
    // After run(): the first named folder this system has none of, by its table name.
    const std::optional<std::string>& absentFolder() const { return absentFolder_; }

    // Tokenizing.
    static std::vector<Token> tokenize(std::string_view text);
    static std::vector<Token> split(std::string_view word);

    const std::vector<Token>& tokens() const { return tokens_; }
    const std::vector<TokenState>& states() const { return states_; }

    // Shared operations of the matchers.
    std::optional<std::string_view> word(Index i) const;
    bool matches(Index i, const Phrase& words) const;
    std::optional<Index> matchAny(Index i, const PhraseList& phrases) const;
    std::string phrase(Index begin, Index end) const;
    std::optional<Index> negationStart(Index before) const;
    // Claims tokens [begin, end) for the clause; true when a chip was made.
    bool claim(Index begin, Index end, AskFilterClause clause);
    AskFilterParse result() const;

    // Numbers and sizes.
    static bool isPlainNumber(std::string_view text);
    std::optional<Number> number(Index i) const;
    std::optional<std::int64_t> sizeUnit(Index i) const;
    std::optional<Size> size(Index i) const;

    // Dates.
    std::optional<Span> span(Index i) const;
    std::optional<int> day(Index i) const;
    std::optional<int> year(Index i) const;
    std::optional<double> makeDate(int year, int month, int day) const;
    std::optional<double> recent(int month, std::optional<int> day) const;
    std::optional<Point> point(Index i) const;
    std::optional<FieldPhrase> field(Index i) const;
    std::optional<DateAfterField> dateAfterField(Index k, bool negated, AskDateField field) const;
    std::optional<Index> ambiguousDate(Index k) const;

    // The passes, in the order run() calls them.
    void matchPaths();
    void matchFieldDates();
    void matchBareDates();
    void matchSizes();
    void matchNamedFolders();
    void matchCategories();
    void matchKinds();

private:
    struct Claimed {
        Index position = 0;
        AskFilterChip chip;
    };

    bool inside(Index i) const { return i >= 0 && i < static_cast<Index>(tokens_.size()); }
    bool isFree(Index i) const { return inside(i) && states_[static_cast<std::size_t>(i)] == TokenState::free; }
    void mark(Index begin, Index end, TokenState state);
    bool slotTaken(const std::string& slot) const;

    // Calendar arithmetic on seconds; nothing when the calendar cannot.
    std::optional<double> adding(TimeUnit unit, int amount, double moment) const;
    double startOfToday() const { return startOfToday_; }
    int currentYear() const { return currentYear_; }
    std::optional<AskDateBound> bound(std::optional<double> start, std::optional<double> end) const;
    bool claimAdded(Index begin, Index end, std::optional<double> start, std::optional<double> stop);

    std::string text_;
    double now_ = 0;
    const Calendar& calendar_;
    const AskFolders& folders_;
    std::optional<std::string> absentFolder_;
    double startOfToday_ = 0;
    int currentYear_ = 0;
    std::vector<Token> tokens_;
    std::vector<TokenState> states_;
    std::vector<Claimed> chips_;
};

}  // namespace velmora
