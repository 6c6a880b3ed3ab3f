// What connecting or disconnecting one AI client asks of the one who carries
// it out (the Agent access page): review and apply an edit, open a link or a
// file, run a command line in the login shell, copy a snippet, point the user
// to a place inside the client, or nothing at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "Agents/AgentClientID.hpp"
#include "Agents/ConfigEdit.hpp"
#include "Platform/ShellCommand.hpp"

namespace velmora {

struct AgentConnectAction {
    // Review `edit` and apply it with ConfigFileWriter::apply, which refuses
    // when the file changed after the snapshot.
    struct WriteConfig {
        ConfigEdit edit;
        bool operator==(const WriteConfig&) const = default;
    };
    // Open the link (an install link) with the desktop.
    struct OpenURL {
        std::string url;
        bool operator==(const OpenURL&) const = default;
    };
    // Open the file with the client's application (its default one when the
    // client's application is not found).
    struct OpenFile {
        std::filesystem::path file;
        AgentClientID client = AgentClientID::claudeDesktop;
        bool operator==(const OpenFile&) const = default;
    };
    // Show `command.display`, then run `command.script` with LoginShell::run.
    struct RunCommand {
        ShellCommand command;
        bool operator==(const RunCommand&) const = default;
    };
    // Put the text on the clipboard for the user to paste into the client.
    struct CopySnippet {
        std::string text;
        bool operator==(const CopySnippet&) const = default;
    };
    // Tell the user where inside the client to remove the server.
    struct RemoveInClient {
        std::string place;
        bool operator==(const RemoveInClient&) const = default;
    };
    // The client holds no entry of Velmora's.
    struct NothingToDo {
        bool operator==(const NothingToDo&) const = default;
    };

    using Value =
        std::variant<WriteConfig, OpenURL, OpenFile, RunCommand, CopySnippet, RemoveInClient, NothingToDo>;
    Value value;

    // "writeConfig", "openURL", "openFile", "runCommand", "copySnippet",
    // "removeInClient" or "nothingToDo".
    std::string_view kindName() const;

    template <class T>
    const T* as() const {
        return std::get_if<T>(&value);
    }

    bool operator==(const AgentConnectAction&) const = default;
};

}  // namespace velmora
