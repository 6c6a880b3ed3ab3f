// The step of a reviewed removal that is about to run.
#pragma once

namespace velmora {

enum class AppRemovalStep { run, retry, undo };

}  // namespace velmora
