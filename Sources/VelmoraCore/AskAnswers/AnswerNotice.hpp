// A one-line notice inside an answer, in place of or beside its data: what is
// missing is said, never treated as an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class AnswerNotice { unusedNotRun, needsRescanForDates, empty, notIndexed, noOpenedDates, noSuchFolder };

namespace AnswerNotices {
// The case name.
std::string_view rawValue(AnswerNotice notice);
// Exactly a case name; nothing for any other text.
std::optional<AnswerNotice> fromRaw(std::string_view text);
// The sentence shown, in the current language.
std::string text(AnswerNotice notice);
}  // namespace AnswerNotices

}  // namespace velmora
