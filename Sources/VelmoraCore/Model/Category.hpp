// The file category of a scan record. The order of `allCases` is fixed: its
// positions 0 to 5 are the category slots of folder trees and rollups, slot 6
// standing for no category or any other text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class Category { apps, systemData, devCache, media, documents, other };

struct Categories {
    static constexpr std::array<Category, 6> allCases{Category::apps,      Category::systemData,
                                                      Category::devCache,  Category::media,
                                                      Category::documents, Category::other};
    static constexpr int otherSlot = 6;

    // The text stored in `scan_records.category`: "Apps", "SystemData",
    // "DevCache", "Media", "Documents", "Other".
    static std::string_view rawValue(Category category);
    // Exactly one of the stored texts; nothing for any other text.
    static std::optional<Category> fromRaw(std::string_view raw);
    // The name shown to users, in the current language: "Apps", "System
    // Data", "Developer Caches", "Media", "Documents", "Other".
    static std::string displayName(Category category);

    // Slot 0 to 5 for a stored text, 6 for none or any other text.
    static int slot(std::optional<std::string_view> raw);
    // The category of a slot; nothing for slot 6 or a number out of range.
    static std::optional<Category> fromSlot(int slot);
};

}  // namespace velmora
