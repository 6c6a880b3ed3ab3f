// An application state over an empty temporary index whose page switch only
// reports the page asked for, and whose Storage Map investigation only
// announces the folder (while the call runs), for the answer views and the
// Explain buttons.
#pragma once

#include <filesystem>
#include <functional>

#include <QString>
#include <QThreadPool>

#include "State/VelmoraAppState.hpp"

namespace velmora::test {

class AnswerAppState : public VelmoraAppState {
    Q_OBJECT

public:
    // The index and the defaults file in `folder`, reads on `pool`; `selected` hears every switch.
    AnswerAppState(const std::filesystem::path& folder, QThreadPool& pool, std::function<void(int)> selected);

    Q_INVOKABLE void selectTab(int tab);
    Q_INVOKABLE void investigateInStorageMap(const QString& folder);

Q_SIGNALS:
    void investigating(const QString& folder);

private:
    std::function<void(int)> selected_;
};

}  // namespace velmora::test
