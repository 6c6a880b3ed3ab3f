/*
 * Ties each category to its stored text and to a fixed slot number, and checks the way back from
 * both. Text and order must stay as they are, or saved values would read as another category.
 */
#include <gtest/gtest.h>

#include "Model/Category.hpp"

namespace velmora {
namespace {

TEST(Category, StoredTextsAndSlotsInFixedOrder) {
    const std::vector<std::string> texts{"Apps", "SystemData", "DevCache", "Media", "Documents", "Other"};
    for (int slot = 0; slot < 6; ++slot) {
        const auto category = Categories::allCases[static_cast<std::size_t>(slot)];
        EXPECT_EQ(Categories::rawValue(category), texts[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(Categories::fromRaw(texts[static_cast<std::size_t>(slot)]), category);
        EXPECT_EQ(Categories::slot(texts[static_cast<std::size_t>(slot)]), slot);
        EXPECT_EQ(Categories::fromSlot(slot), category);
    }
    // Slot 6 stands for no known category. Matching is case-sensitive, so "apps" lands there too,
    // and slot 6 converts back to nothing.
    EXPECT_EQ(Categories::slot(std::nullopt), 6);
    EXPECT_EQ(Categories::slot("apps"), 6);
    EXPECT_FALSE(Categories::fromRaw("media"));
    EXPECT_FALSE(Categories::fromSlot(6));
}

}  // namespace
}  // namespace velmora
