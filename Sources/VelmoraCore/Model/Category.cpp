/*
 * Translates a category between its stored text, its display name and its slot number. Stored
 * texts are fixed while display names follow the language, so only the former suit storage and
 * comparison. slot casts the enumerator and fromSlot indexes allCases, so the enum and that array
 * must keep the same order.
 */
#include "Model/Category.hpp"

#include "Model/L10n.hpp"

namespace velmora {

std::string_view Categories::rawValue(Category category) {
    switch (category) {
        case Category::apps:
            return "Apps";
        case Category::systemData:
            return "SystemData";
        case Category::devCache:
            return "DevCache";
        case Category::media:
            return "Media";
        case Category::documents:
            return "Documents";
        case Category::other:
            return "Other";
    }
    return "Other";
}

std::string Categories::displayName(Category category) {
    switch (category) {
        case Category::apps:
            return L10n::tr("Apps");
        case Category::systemData:
            return L10n::tr("System Data");
        case Category::devCache:
            return L10n::tr("Developer Caches");
        case Category::media:
            return L10n::tr("Media");
        case Category::documents:
            return L10n::tr("Documents");
        case Category::other:
            return L10n::tr("Other");
    }
    return L10n::tr("Other");
}

// Compares with rawValue, letter case included: "SystemData" is found, the display name "System
// Data" is not.
std::optional<Category> Categories::fromRaw(std::string_view raw) {
    for (const auto category : allCases) {
        if (rawValue(category) == raw) return category;
    }
    return std::nullopt;
}

// The stored text "Other" is a real category and gives 5; an absent or unknown text such as
// "documents" gives 6.
int Categories::slot(std::optional<std::string_view> raw) {
    if (!raw) return otherSlot;
    const auto category = fromRaw(*raw);
    return category ? static_cast<int>(*category) : otherSlot;
}

std::optional<Category> Categories::fromSlot(int slot) {
    // Slot 6 equals the size of allCases, so the upper bound turns it away together with larger
    // numbers.
    if (slot < 0 || slot >= static_cast<int>(allCases.size())) return std::nullopt;
    return allCases[static_cast<std::size_t>(slot)];
}

}  // namespace velmora
