// The kinds of problem report the report form offers, with their form texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class SupportCategory { bug, feedback, question };

// Every category in form order.
inline constexpr std::array<SupportCategory, 3> allSupportCategories{
    SupportCategory::bug, SupportCategory::feedback, SupportCategory::question};

// The raw value, also the category's id and its wire form: "bug", "feedback", "question".
std::string_view rawValue(SupportCategory category);
// The category a raw value names; none for any other text.
std::optional<SupportCategory> supportCategory(std::string_view raw);

// The form's texts in the current language.
std::string title(SupportCategory category);
std::string subjectPlaceholder(SupportCategory category);
std::string messagePlaceholder(SupportCategory category);

}  // namespace velmora
