/*
 * Maps signature hints to their stored text and back, and to an English label.
 */
#include "Query/SignatureHint.hpp"

namespace velmora {

std::string_view toText(SignatureHint value) {
    switch (value) {
        case SignatureHint::lowRisk: return "lowRisk";
        case SignatureHint::review: return "review";
        case SignatureHint::keep: return "keep";
    }
    // Reached only by a value outside the listed cases.
    return "keep";
}

std::optional<SignatureHint> signatureHintFromText(std::string_view text) {
    // Searches through toText, so reading and writing share one spelling; the match is exact.
    for (SignatureHint value : allSignatureHintCases) {
        if (toText(value) == text) return value;
    }
    return std::nullopt;
}

std::string_view label(SignatureHint value) {
    switch (value) {
        case SignatureHint::lowRisk: return "Low risk";
        case SignatureHint::review: return "Review first";
        case SignatureHint::keep: return "Keep";
    }
    return "Keep";
}

}  // namespace velmora
