// The span of time of date queries; the value itself lives with the shared
// values, since growth subjects are built from it too.
#pragma once

#include "Model/DateInterval.hpp"
