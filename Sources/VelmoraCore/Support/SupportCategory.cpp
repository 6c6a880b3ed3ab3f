// The category names and the form texts, looked up by their English text.
#include "Support/SupportCategory.hpp"

#include "Model/L10n.hpp"

namespace velmora {

std::string_view rawValue(SupportCategory category) {
    switch (category) {
        case SupportCategory::bug: return "bug";
        case SupportCategory::feedback: return "feedback";
        case SupportCategory::question: return "question";
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast; the title
    // and placeholder functions return empty text then.
    return "bug";
}

std::optional<SupportCategory> supportCategory(std::string_view raw) {
    // Searches with rawValue itself, so both directions share one set of names. The match is
    // exact, so Bug gives none, and a category absent from allSupportCategories would not be
    // found.
    for (auto category : allSupportCategories) {
        if (rawValue(category) == raw) return category;
    }
    return std::nullopt;
}

std::string title(SupportCategory category) {
    switch (category) {
        // The English literal is the key given to L10n::tr, here and in the placeholders, so
        // rewording one changes what is looked up.
        case SupportCategory::bug: return L10n::tr("Bug");
        case SupportCategory::feedback: return L10n::tr("Feedback");
        case SupportCategory::question: return L10n::tr("Question");
    }
    return {};
}

std::string subjectPlaceholder(SupportCategory category) {
    switch (category) {
        case SupportCategory::bug: return L10n::tr("Scan stops at Reading files");
        case SupportCategory::feedback: return L10n::tr("Idea for the Storage Map");
        case SupportCategory::question: return L10n::tr("Can Velmora scan an external drive?");
    }
    return {};
}

std::string messagePlaceholder(SupportCategory category) {
    switch (category) {
        case SupportCategory::bug: return L10n::tr("What happened, and what did you expect?");
        case SupportCategory::feedback: return L10n::tr("What would make Velmora better for you?");
        case SupportCategory::question: return L10n::tr("How can we help?");
    }
    return {};
}

}  // namespace velmora
