// The three features the welcome tour shows, in this order: preview,
// trash and local (raw values 0, 1, 2), each with its title, its short line
// and its sentence of detail, naming the computer in the words of a table.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "Model/PlatformWords.hpp"

namespace velmora {

enum class WelcomeFeature { preview = 0, trash = 1, local = 2 };

namespace WelcomeFeatures {

const std::array<WelcomeFeature, 3>& allCases();
// None for a raw value that names no feature.
std::optional<WelcomeFeature> fromRaw(int raw);
std::string title(WelcomeFeature feature, const PlatformWords& words = PlatformWords::system());
std::string line(WelcomeFeature feature);
std::string detail(WelcomeFeature feature, const PlatformWords& words = PlatformWords::system());

}  // namespace WelcomeFeatures

}  // namespace velmora
