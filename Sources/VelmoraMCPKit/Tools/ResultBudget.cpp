/*
 * Shrinks a JSON payload towards a byte budget by shortening arrays; strings and numbers are left
 * alone. Each pass of fit lets findLargest walk the object tree, follows the recorded path back
 * with at, drops the second half of that array and measures again. It stops when the payload fits,
 * no array of two elements is left or the passes run out, so the result can still exceed the
 * budget.
 */
#include "Tools/ResultBudget.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velmora::ResultBudget {
namespace {

constexpr int maxPasses = 64;

struct Candidate {
    std::vector<std::string> path;
    std::size_t size = 0;
};

// The largest array of two or more elements reachable through object members
// only (arrays are not entered); the first met wins between equal sizes.
void findLargest(const JSONValue& value, std::vector<std::string>& path, std::optional<Candidate>& best) {
    if (value.is_array()) {
        if (value.size() >= 2) {
            const auto size = JSON::encodedSize(value);
            if (!best || size > best->size) best = Candidate{path, size};
        }
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.items()) {
        path.push_back(key);
        findLargest(member, path, best);
        path.pop_back();
    }
}

JSONValue& at(JSONValue& value, const std::vector<std::string>& path) {
    JSONValue* node = &value;
    for (const auto& key : path) node = &(*node)[key];
    return *node;
}

}  // namespace

JSONValue fit(JSONValue value, std::size_t maxBytes) {
    if (JSON::encodedSize(value) <= maxBytes) return value;
    std::set<std::string> cut;
    for (int pass = 0; pass < maxPasses; ++pass) {
        if (JSON::encodedSize(value) <= maxBytes) break;
        std::optional<Candidate> best;
        std::vector<std::string> path;
        findLargest(value, path, best);
        if (!best) break;
        JSONValue& array = at(value, best->path);
        // The front half survives, so payloads should list what matters first. Five elements leave
        // two, and two leave one: an array is not emptied.
        const std::size_t keep = array.size() / 2;
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(keep), array.end());
        std::string joined;
        for (const auto& key : best->path) joined += (joined.empty() ? "" : ".") + key;
        // Being a set, it names an array halved several times just once.
        cut.insert(joined);
    }
    if (!value.is_object()) return value;
    std::string names;
    for (const auto& name : cut) names += (names.empty() ? "" : ", ") + name;
    // Both marks are added after the last measurement, so they come on top of the budget.
    value["output_truncated"] = true;
    value["truncation_note"] = "Shortened to fit the response budget: " + names + ". Use limit, cursor or filters for the rest.";
    return value;
}

}  // namespace velmora::ResultBudget
