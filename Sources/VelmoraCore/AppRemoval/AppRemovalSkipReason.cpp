/*
 * Gives a skip reason its sentence and its JSON form. Writing and reading share the table kCases,
 * so a case's name and payload key are set in one place; message() has its own switch.
 */
#include "AppRemoval/AppRemovalSkipReason.hpp"

#include <array>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Model/L10n.hpp"

namespace velmora {

namespace {

using nlohmann::json;
using ReasonKind = AppRemovalSkipReason::Kind;

// Ties a kind to its JSON name and to the key its payload is stored under.
struct CaseForm {
    ReasonKind kind;
    const char* name;
    const char* payloadKey;  // nullptr for a case without payload
};

// The rows must follow the order of the enum, because form() uses the kind's number as the index.
// A new kind needs a row at the same position and a larger array size.
constexpr std::array<CaseForm, 6> kCases{{
    {ReasonKind::sharedGroup, "sharedGroup", "otherApp"},
    {ReasonKind::groupNotNamedAfterApp, "groupNotNamedAfterApp", nullptr},
    {ReasonKind::otherCopy, "otherCopy", "path"},
    {ReasonKind::outsideHome, "outsideHome", nullptr},
    {ReasonKind::notMovable, "notMovable", nullptr},
    {ReasonKind::programOutsideApp, "programOutsideApp", "program"},
}};

const CaseForm& form(ReasonKind kind) {
    // at() throws std::out_of_range for a kind beyond the table.
    return kCases.at(static_cast<std::size_t>(kind));
}

}  // namespace

std::string AppRemovalSkipReason::message() const {
    switch (kind) {
        case ReasonKind::sharedGroup:
            return "Shared with " + payload;
        case ReasonKind::groupNotNamedAfterApp:
            return L10n::tr("App group not named after this app, may be shared");
        case ReasonKind::otherCopy:
            return "Also used by the copy at " + payload;
        case ReasonKind::outsideHome:
            return L10n::tr("Outside your home folder, needs an admin password");
        case ReasonKind::notMovable:
            return L10n::tr("Needs an admin password to move");
        case ReasonKind::programOutsideApp:
            // The last case leaves the switch, so that the function ends in a return for any
            // value.
            break;
    }
    return L10n::tr("Runs {}, which is not part of the app", payload);
}

json AppRemovalSkipReason::toJSON() const {
    const CaseForm& c = form(kind);
    json body = json::object();
    if (c.payloadKey) body[c.payloadKey] = payload;
    // The nested braces build an object with one pair, such as {"notMovable": {}}.
    return json{{c.name, body}};
}

AppRemovalSkipReason AppRemovalSkipReason::fromJSON(const json& value) {
    if (!value.is_object()) throw std::invalid_argument("a skip reason must be an object");
    // Also ensures that begin() below has an entry to point at.
    if (value.size() != 1) throw std::invalid_argument("Invalid number of keys found, expected one.");
    const std::string name = value.begin().key();
    const json& body = value.begin().value();
    // The name is matched before the body is examined, so an unknown name is reported as such
    // whatever its value. Extra keys in the body are ignored.
    for (const auto& c : kCases) {
        if (name != c.name) continue;
        if (!body.is_object()) throw std::invalid_argument("a skip reason's payload must be an object");
        AppRemovalSkipReason reason{c.kind, {}};
        if (c.payloadKey) {
            const auto it = body.find(c.payloadKey);
            if (it == body.end() || !it->is_string())
                throw std::invalid_argument(std::string("missing text ") + c.payloadKey);
            reason.payload = it->get<std::string>();
        }
        return reason;
    }
    throw std::invalid_argument("unknown skip reason " + name);
}

}  // namespace velmora
