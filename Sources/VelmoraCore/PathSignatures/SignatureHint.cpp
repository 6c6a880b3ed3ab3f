/*
 * Turns a signature hint into its fixed text, that text back into a hint, and a hint into a
 * translated label for display.
 */
#include "PathSignatures/SignatureHint.hpp"

#include "Model/L10n.hpp"

namespace velmora {

std::string_view toText(SignatureHint value) {
    switch (value) {
        case SignatureHint::lowRisk: return "lowRisk";
        case SignatureHint::review: return "review";
        case SignatureHint::keep: return "keep";
    }
    // Reached only by a value outside the enum, such as a bad cast; it reads as the most cautious
    // hint.
    return "keep";
}

std::optional<SignatureHint> signatureHintFromText(std::string_view text) {
    for (SignatureHint value : allSignatureHintCases) {
        // Comparing through toText keeps both directions in step. The match is exact: "LowRisk"
        // gives no value.
        if (toText(value) == text) return value;
    }
    return std::nullopt;
}

std::string label(SignatureHint value) {
    switch (value) {
        case SignatureHint::lowRisk: return L10n::tr("Low risk");
        case SignatureHint::review: return L10n::tr("Review first");
        case SignatureHint::keep: break;
    }
    return L10n::tr("Keep");
}

}  // namespace velmora
