/*
 * Turns a date field into its word and back; the reverse lookup compares against toText() itself,
 * so the spellings exist once, and text that matches none exactly gives nothing.
 */
#include "Ask/AskDateField.hpp"

namespace velmora {

std::string_view toText(AskDateField field) {
    switch (field) {
        case AskDateField::opened:
            return "opened";
        case AskDateField::modified:
            return "modified";
        case AskDateField::added:
            break;
    }
    return "added";
}

std::optional<AskDateField> askDateFieldFromText(std::string_view text) {
    for (const auto field : {AskDateField::opened, AskDateField::modified, AskDateField::added}) {
        if (toText(field) == text) return field;
    }
    return std::nullopt;
}

}  // namespace velmora
