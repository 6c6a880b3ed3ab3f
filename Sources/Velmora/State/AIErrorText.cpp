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

std::string AIErrorText::describe(const std::exception_ptr& error, const PlatformWords& words) {
    if (!error) return failed("", words);
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return std::string(stopped);
    } catch (const OnDeviceModelError& modelError) {
        if (const auto fixed = sentence(modelError.kind())) return words.adapt(*fixed);
    } catch (...) {
    }
    return failed(describeError(error), words);
}

std::string AIErrorText::failed(std::string_view description, const PlatformWords& words) {
    return words.adapt(couldNotAnswer) + std::string(description);
}

}  // namespace velmora
