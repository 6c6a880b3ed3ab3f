// The home Trash cannot take an item of its volume: a link where its files/
// or info/ folder should be, a Trash that is a link leading nowhere. Such an
// item goes to no other Trash, so nothing moves; reads as its one sentence
// ("Your Trash folder cannot be used: …").
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

class TrashUnusableError : public std::runtime_error {
public:
    explicit TrashUnusableError(const std::string& sentence) : std::runtime_error(sentence) {}
};

}  // namespace velmora
