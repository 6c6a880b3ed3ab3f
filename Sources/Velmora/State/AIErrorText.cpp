#include "State/AIErrorText.hpp"

#include <optional>

#include "Model/DescribeError.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/OnDeviceModelError.hpp"

namespace velmora {

namespace {

std::optional<std::string_view> sentence(OnDeviceModelError::Kind kind) {
    using Kind = OnDeviceModelError::Kind;
    switch (kind) {
        case Kind::contextExceeded:
            return AIErrorText::tooMuch;
        case Kind::rateLimited:
        case Kind::concurrentRequests:
            return AIErrorText::busy;
        case Kind::guardrail:
            return AIErrorText::blocked;
        case Kind::refusal:
            return AIErrorText::declined;
        case Kind::unsupportedLanguage:
            return AIErrorText::unsupportedLanguage;
        case Kind::assetsUnavailable:
        case Kind::systemModel:
            return AIErrorText::preparing;
        case Kind::decodingFailure:
        case Kind::other:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::string AIErrorText::describe(const std::exception_ptr& error) {
    if (!error) return std::string(couldNotAnswer);
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return std::string(stopped);
    } catch (const OnDeviceModelError& modelError) {
        if (const auto fixed = sentence(modelError.kind())) return std::string(*fixed);
    } catch (...) {
    }
    return std::string(couldNotAnswer) + describeError(error);
}

}  // namespace velmora
