// A tool that the on-device language model may call while it answers: its
// name and description as the model sees them, the JSON schema of its
// arguments, and the call itself. The model writes the arguments as JSON;
// the tool's own reader decodes them before anything runs, so arguments that
// do not fit reach no tool code.
//
// Threading: the model may call a tool from any thread, and calls may overlap.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

class LanguageModelTool {
public:
    virtual ~LanguageModelTool() = default;

    virtual const std::string& name() const = 0;
    virtual const std::string& description() const = 0;
    // A JSON schema object: its properties in order, with their guides.
    virtual const nlohmann::ordered_json& parameters() const = 0;

    // Decodes the arguments, then runs the call and returns the text the model
    // reads. Throws OnDeviceModelError (decodingFailure) for arguments that do
    // not fit the schema; the call itself never fails.
    virtual std::string call(const nlohmann::json& arguments) const = 0;
};

}  // namespace velmora
