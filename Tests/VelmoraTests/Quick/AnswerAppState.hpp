// An application state over an empty temporary index whose page switch only
// reports the page asked for, for the answer views' notices.
#pragma once

#include <filesystem>
#include <functional>

#include <QThreadPool>

#include "State/VelmoraAppState.hpp"

namespace velmora::test {

class AnswerAppState : public VelmoraAppState {
    Q_OBJECT

public:
    // The index and the defaults file in `folder`, reads on `pool`; `selected` hears every switch.
    AnswerAppState(const std::filesystem::path& folder, QThreadPool& pool, std::function<void(int)> selected);

    Q_INVOKABLE void selectTab(int tab);

private:
    std::function<void(int)> selected_;
};

}  // namespace velmora::test
