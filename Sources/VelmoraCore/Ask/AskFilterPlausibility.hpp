// The guard on model-filled filter clauses: a clause is allowed only when the
// words the parser left unread contain a trigger for it (a number for a size,
// a date word for a date, a kind word for a kind, the folder's name for a
// folder). Fixed English tables, no model. Built once per gap-filling run;
// a value, safe to share between threads once built.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Ask/AskFilterClause.hpp"

namespace velmora {

class AskFilterPlausibility {
public:
    // `runs` are the parse's unread runs; an empty list allows nothing.
    explicit AskFilterPlausibility(const std::vector<std::string>& runs);

    // Lower-cased words without trailing full stops, plus the singular of
    // plural-looking words ("videos" also gives "video").
    const std::set<std::string, std::less<>>& words() const { return words_; }
    // The runs joined by one blank, lower-cased.
    const std::string& text() const { return text_; }

    // A number character (any script, fractions too) or a number word.
    bool hasNumber() const;
    // A date or month word, or a four-digit year.
    bool hasDate() const;

    bool allows(const AskFilterClause& clause) const;

private:
    bool holdsAny(const std::vector<std::string_view>& triggers) const;

    std::set<std::string, std::less<>> words_;
    std::string text_;
};

}  // namespace velmora
