/*
 * Decodes the row's stored command and asks the locator for its executable; each test that does
 * not apply returns nothing, so a sentence comes back only for a plain tool name that resolves
 * nowhere.
 */
#include "ModelLibrary/ModelRemoval.hpp"

#include <exception>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Model/CleanCommand.hpp"
#include "ModelLibrary/ModelLibrary.hpp"

namespace velmora::ModelRemoval {

std::optional<std::string> refusal(const DevCacheRecord& row, const ToolLocator& locator) {
    // Rows that belong to no model tool leave before their command is parsed.
    if (!ModelLibrary::tool(row)) return std::nullopt;
    CleanCommand command;
    try {
        command = CleanCommand::fromJSONText(row.cleanCommandJSON);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (command.kind != CleanCommand::Kind::shellCommand || !ToolLocator::isPlainName(command.executable))
        return std::nullopt;
    if (locator.resolve(command.executable)) return std::nullopt;
    return CleanCommandExecutorError::toolNotFound(command.executable).errorDescription();
}

}  // namespace velmora::ModelRemoval
