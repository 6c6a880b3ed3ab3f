// The sentence for a path that lies inside a developer-cache item of an AI
// agent or a local model store: such a path is reclaimed only with its item,
// from Dev Caches, never on its own.
#pragma once

#include <string>
#include <string_view>

namespace velmora::InsideRowSentence {

// "Part of a <tool> item. Reclaim it from Dev Caches." in the current
// language, with the tool's name as Dev Caches shows it ("Hugging Face");
// "an" before a name said with a vowel first ("an Ollama item", "an LM
// Studio item").
std::string of(std::string_view toolName);

}  // namespace velmora::InsideRowSentence
