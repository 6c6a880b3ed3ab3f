// One problem report as the form fills it: its limits, the checks the form
// shows and the sender enforces, and its JSON body.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Support/SupportAppInfo.hpp"
#include "Support/SupportCategory.hpp"

namespace velmora {

struct SupportReport {
    // The limits; the units differ: subject, message and address count UTF-16
    // code units of the trimmed text, diagnostics UTF-8 bytes as stored.
    struct Limits {
        static constexpr std::size_t subject = 120;
        static constexpr std::size_t message = 4000;
        static constexpr std::size_t email = 254;
        static constexpr std::size_t diagnosticsBytes = 8000;
    };

    enum class Field { email, subject, message, diagnostics };

    SupportCategory category = SupportCategory::bug;
    std::string email;    // as typed
    std::string subject;  // as typed
    std::string message;  // as typed
    SupportAppInfo app;
    std::optional<std::string> diagnostics;  // absent unless the user included it

    bool operator==(const SupportReport&) const = default;

    // The fields with white space and line breaks removed at both ends.
    std::string trimmedEmail() const;
    std::string trimmedSubject() const;
    std::string trimmedMessage() const;

    // The failing fields, always in the order email, subject, message, diagnostics.
    std::vector<Field> invalidFields() const;
    bool isValid() const { return invalidFields().empty(); }

    // The object sent: "source", "category", "email", "subject", "message",
    // "app" and, when diagnostics hold text, "diagnostics". Not validated.
    nlohmann::json jsonObject() const;
    // The object as compact JSON with sorted keys; throws the JSON writer's
    // error (text that is not UTF-8).
    std::string jsonBody() const;

    // The UTF-16 length of the trimmed text: the measure of the field limits.
    static std::size_t length(std::string_view text);
    // The text trimmed of Unicode white space at both ends.
    static std::string trimmed(std::string_view text);
    // Something before one "@" and a domain with a dot neither first nor last,
    // no white space, at most 254 units after trimming.
    static bool isValidEmail(std::string_view text);
};

}  // namespace velmora
