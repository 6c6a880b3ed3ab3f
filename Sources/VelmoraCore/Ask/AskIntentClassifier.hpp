// Reading the intent of an Ask question. For now it holds the path cleaning
// that the filter parser shares with it: a word that begins with "~" or "/"
// loses the punctuation a sentence puts around it.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

struct AskIntentClassifier {
    // Trims ? , ! ; : " ' ` and U+201D from both ends, then trailing "/"
    // while more than one character is left, then one trailing "." when more
    // than one character is left.
    static std::string trimPath(std::string_view text);
};

}  // namespace velmora
