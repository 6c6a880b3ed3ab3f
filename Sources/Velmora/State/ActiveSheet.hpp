// The one modal sheet the main window shows: a reclaim plan, a category, an
// application, an application removal with its plan, or the drive picker.
// A sheet has no equality; its id tells the window when to replace it.
#pragma once

#include <string>
#include <variant>

#include "Action/ReclaimPlan.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "Model/AppRollup.hpp"
#include "Model/Category.hpp"

namespace velmora {

struct ActiveSheet {
    struct Plan {
        ReclaimPlan plan;
    };
    struct CategorySheet {
        Category category;
    };
    struct App {
        AppRollup app;
    };
    struct AppRemoval {
        AppRemovalPlan removal;
        ReclaimPlan plan;
    };
    struct Drives {};

    std::variant<Plan, CategorySheet, App, AppRemoval, Drives> value;

    std::string id() const;
};

}  // namespace velmora
