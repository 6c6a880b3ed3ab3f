// The arguments of the on-device model's six index tools, as the model writes
// them under each tool's schema: the properties in schema order with their
// guide texts, and the decoding of the model's JSON (ArgumentReader's rules:
// a wrong type, an unknown choice or a missing required text fails before
// any tool code runs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "DateRange/FileDateField.hpp"
#include "Features/Ask/ArgumentSchema.hpp"
#include "Model/Category.hpp"
#include "Query/FileSort.hpp"

namespace velmora {

struct SearchFilesArguments {
    std::optional<Category> category;
    std::optional<std::string> folder;
    std::optional<std::int64_t> minSizeMB;
    std::optional<std::int64_t> maxSizeMB;
    std::optional<std::string> addedAfter;
    std::optional<std::string> addedBefore;
    std::optional<std::string> modifiedAfter;
    std::optional<std::string> modifiedBefore;
    std::optional<bool> neverOpened;
    std::optional<FileSort> sort;
    std::optional<std::int64_t> limit;

    static std::vector<ArgumentProperty> properties();
    static SearchFilesArguments decode(const nlohmann::json& arguments);
};

struct TopFoldersArguments {
    std::optional<std::string> folder;
    std::optional<std::int64_t> limit;

    static std::vector<ArgumentProperty> properties();
    static TopFoldersArguments decode(const nlohmann::json& arguments);
};

// The arguments of the two tools that take only a limit ("topApps",
// "devCaches"), each with its own guide text.
struct LimitArguments {
    std::optional<std::int64_t> limit;

    static std::vector<ArgumentProperty> properties(std::string guide);
    static LimitArguments decode(const nlohmann::json& arguments);
};

struct AppCostArguments {
    std::string app;

    static std::vector<ArgumentProperty> properties();
    static AppCostArguments decode(const nlohmann::json& arguments);
};

struct ChangesInRangeArguments {
    std::string start;
    std::string end;
    std::optional<FileDateField> dateField;
    std::optional<std::string> folder;

    static std::vector<ArgumentProperty> properties();
    static ChangesInRangeArguments decode(const nlohmann::json& arguments);
};

}  // namespace velmora
