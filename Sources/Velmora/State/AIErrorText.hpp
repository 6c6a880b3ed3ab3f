// The one sentence a failed on-device model call shows: "Stopped." for a
// cancellation, a fixed sentence for each kind of model error, and for
// anything else "Apple Intelligence could not answer: " with the error's own
// description. The sentences are fixed English, never looked up; they are
// written in their macOS form and shown in the words of `words`, so Linux,
// whose only model error is having none, names no Apple system. Pure; any
// thread.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "Model/PlatformWords.hpp"

namespace velmora {

namespace AIErrorText {

inline constexpr std::string_view stopped = "Stopped.";
inline constexpr std::string_view tooMuch =
    "Too much for the on-device model. Ask about one folder or month.";
inline constexpr std::string_view busy = "Apple Intelligence is busy. Try again in a moment.";
inline constexpr std::string_view blocked = "Blocked by Apple Intelligence safety rules. Try plainer words.";
inline constexpr std::string_view declined = "Apple Intelligence declined. Ask about files, apps or dates.";
inline constexpr std::string_view unsupportedLanguage = "This language or region is not supported yet.";
inline constexpr std::string_view preparing = "macOS is still preparing the Apple Intelligence model.";
inline constexpr std::string_view couldNotAnswer = "Apple Intelligence could not answer: ";

std::string describe(const std::exception_ptr& error, const PlatformWords& words = PlatformWords::system());
// "… could not answer: " in the words of `words`, then the description as it is.
std::string failed(std::string_view description, const PlatformWords& words = PlatformWords::system());

}  // namespace AIErrorText

}  // namespace velmora
