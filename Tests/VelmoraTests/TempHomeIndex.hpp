// A temporary HOME with its data folder (where its Trash lies) inside it, a
// settings file, a worker pool and an index in the temporary folder beside
// the home: what a test of a page over a real application state stands on.
#pragma once

#include <memory>
#include <string>

#include <QThreadPool>

#include "AppFakes.hpp"
#include "IndexStore/IndexStore.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

struct TempHomeIndex {
    TempDir dir;
    std::string home = (dir.path() / "home").string();
    ScopedEnv homeEnv{"HOME", home};
    ScopedEnv dataEnv{"XDG_DATA_HOME", home + "/.local/share"};
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
};

}  // namespace velmora::test
