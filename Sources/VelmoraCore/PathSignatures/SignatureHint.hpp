// The one-word advice attached to a path signature.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

enum class SignatureHint { lowRisk, review, keep };

inline constexpr std::array<SignatureHint, 3> allSignatureHintCases{SignatureHint::lowRisk, SignatureHint::review,
                                                                    SignatureHint::keep};

// "lowRisk", "review", "keep": the text form, also the serialised form.
std::string_view toText(SignatureHint value);
// The case whose text form is `text`; no value for any other text.
std::optional<SignatureHint> signatureHintFromText(std::string_view text);
// The display label in the user's language: "Low risk", "Review first", "Keep".
std::string label(SignatureHint value);

}  // namespace velmora
