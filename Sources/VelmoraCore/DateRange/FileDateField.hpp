// The date field of date queries; the value itself lives with the shared
// values, since growth subjects are measured by it too.
#pragma once

#include "Model/FileDateField.hpp"
