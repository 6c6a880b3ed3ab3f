// The table of planted names, read once from planted-names.json.
#include "PlantedNames.hpp"

#include <fstream>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace {

// A name is a text, or a list of texts and single bytes.
std::string nameOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    std::string name;
    for (const auto& piece : value) {
        if (piece.is_string()) {
            name += piece.get<std::string>();
        } else {
            // A JSON text is Unicode, so a byte that is not UTF-8 has to come as a number: 255
            // adds the one byte 0xFF. Numbers outside 0 to 255 have no byte of their own.
            name += static_cast<char>(piece.get<int>());
        }
    }
    return name;
}

// The table is built on the first call and kept until the program ends, so references into it stay
// good. If reading throws, nothing is kept and the next call reads again.
const std::map<std::string, std::vector<PlantedName>>& groups() {
    static const auto read = [] {
        const std::string file = std::string(VELMORA_SOURCE_DIR) + "/Tests/Support/planted-names.json";
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file);
        const auto table = nlohmann::json::parse(in);
        std::map<std::string, std::vector<PlantedName>> out;
        for (const auto& [group, entries] : table.items()) {
            // A top-level value that is not an object is passed over; an object without "names"
            // makes at() throw.
            if (!entries.is_object()) continue;
            for (const auto& entry : entries.at("names")) {
                // A group comes into being with its first name, so one with an empty list is
                // absent and group() throws std::out_of_range for it.
                out[group].push_back(
                    {nameOf(entry.at("name")), entry.at("shown").get<std::string>(), entry.value("id", "")});
            }
        }
        return out;
    }();
    return read;
}

const std::vector<PlantedName>& group(const std::string& name) {
    return groups().at(name);
}

}  // namespace

const std::vector<PlantedName>& plantedNames() {
    return group("planted");
}

const std::vector<PlantedName>& lookalikeNames() {
    return group("lookalikes");
}

const std::vector<PlantedName>& applicationNames() {
    return group("applications");
}

const std::vector<PlantedName>& visibleFormCases() {
    return group("cases");
}

}  // namespace velmora::test
