// The one place every feature asks whether the on-device language model can
// answer now: the Ask page's answer ladder, the filter gap-filler and the
// on-device summaries. The answer is read from the model each time, never
// kept; asking makes no session. Any thread.
#pragma once

#include "Platform/OnDeviceLanguageModel.hpp"
#include "State/AIAvailability.hpp"

namespace velmora {

namespace VelmoraAI {

AIAvailability availability(const OnDeviceLanguageModel& model = *OnDeviceLanguageModel::system());
// True exactly when availability() is `available`.
bool isAvailable(const OnDeviceLanguageModel& model = *OnDeviceLanguageModel::system());

}  // namespace VelmoraAI

}  // namespace velmora
