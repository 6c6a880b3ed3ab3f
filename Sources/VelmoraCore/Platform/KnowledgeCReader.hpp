// The usage-history reader over a knowledge database (the SQLite file in
// which the Mac records application use): the end of each application's last
// recorded use and how far back the history reaches. Read-only; each call
// opens its own connection. The live environment of this system never makes
// one, since Linux keeps no such history.
#pragma once

#include <exception>
#include <string>

#include "Platform/ScreenTimeReading.hpp"

namespace velmora {

class KnowledgeCReader : public ScreenTimeReading {
public:
    // The database below the home folder, at
    // "Library/Application Support/Knowledge/knowledgeC.db".
    static KnowledgeCReader forHome(const std::string& homeDirectory);
    explicit KnowledgeCReader(std::string databasePath) : databasePath_(std::move(databasePath)) {}

    const std::string& databasePath() const { return databasePath_; }

    // Throws std::system_error: the error of examining the file (ENOENT when
    // it is missing), or EPERM when the database refuses access (an
    // authorization or permission result); other database errors as they are.
    ScreenTimeUsage appUsage() const override;

    // The error appUsage() throws for one raised while opening or reading.
    static std::exception_ptr translate(std::exception_ptr error);

private:
    std::string databasePath_;
};

}  // namespace velmora
