// What the answer-ladder strip draws of a ladder state, decided here and
// handed to QML as plain values: per rung in order its title, short label,
// status with its symbol, whether a question leaves the computer there, and
// its tooltip. Texts that name the Mac take their words from `words`.
// Pure, GUI thread (texts are looked up in the application's string table).
#pragma once

#include <span>
#include <string>

#include <QVariantList>

#include "AskAnswers/AnswerLadderState.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {

namespace LadderStepRules {

// "checkmark", "hourglass", "minus" or "xmark".
std::string symbol(RungStatus status);
std::string help(const AnswerLadderState& state, LadderRung rung,
                 const PlatformWords& words = PlatformWords::system());

// Whether clicking the rung opens the on-device model's setup popover (the
// model still being prepared, or switched off) rather than reporting the click.
bool opensSetup(const AnswerLadderState& state, LadderRung rung);

// One map per rung: "rung" (its raw value), "title", "shortLabel", "status"
// ("ready", "waiting", "off", "unavailable"), "symbol", "leaves", "help",
// "leavesHelp" (the leaving mark's tooltip), "opensSetup" and "modelState"
// (the on-device model's state, for the popover).
QVariantList steps(const AnswerLadderState& state, const PlatformWords& words = PlatformWords::system());
// The same maps for these rungs only, in the order given.
QVariantList steps(const AnswerLadderState& state, std::span<const LadderRung> rungs,
                   const PlatformWords& words = PlatformWords::system());

}  // namespace LadderStepRules

}  // namespace velmora
