// Walks one root folder into scan records for one scan: in parallel (up to
// `maxTasks` tasks, which take the top-level folders in list order and share
// the folders below them while some task would wait) or in one sequential
// walk, through the chosen directory walker. A file with several
// names is recorded once, under the name one task walking alone meets first
// (however many tasks walk and whichever meets it first: in parallel its
// record waits until every name is met, or until the walk ends); its other
// names go to `onDuplicate`. Writes nothing itself: records, duplicates and
// unreadable entries go to callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "Model/ScanRecord.hpp"
#include "Protection/ScanSkipList.hpp"
#include "ScanEngine/DirectoryWalking.hpp"
#include "ScanEngine/ScanParallelism.hpp"
#include "ScanEngine/ScanProgress.hpp"
#include "ScanEngine/ScanWalker.hpp"

namespace velmora {

class ScanEngine {
public:
    using DuplicateHandler =
        std::function<void(const std::string& path, const std::vector<std::uint8_t>& fileResourceIdentifier)>;
    using RecordVisitor = std::function<void(ScanRecord&& record)>;

    ScanEngine(std::string scanId, ScanParallelism parallelism, ScanWalker walker, ScanSkipList skip,
               ScanProgressHandler progress);

    // Walks `root` (made canonical first, so that every path of the scan has
    // one spelling). The root itself never becomes a record. In parallel mode
    // the callbacks are called from several threads at once.
    //
    // With `stopsOnCancel`, a stop request on `stop` ends the walk early and
    // then throws CancellationError. A root that cannot be listed in parallel
    // mode throws std::system_error before anything is visited.
    void scan(const std::string& root, bool stopsOnCancel, std::stop_token stop,
              const WalkFailureHandler& onFailure, const DuplicateHandler& onDuplicate,
              const RecordVisitor& visit) const;

    static ScanRecord makeRecord(FileEnumeratorEntry&& entry, const std::string& scanId);

private:
    void walkSequential(const std::string& root, const WalkStopTest& stop,
                        const WalkFailureHandler& onFailure, const DuplicateHandler& onDuplicate,
                        const RecordVisitor& visit) const;
    void walkParallel(const std::string& root, int maxTasks, const WalkStopTest& stop,
                      const WalkFailureHandler& onFailure, const DuplicateHandler& onDuplicate,
                      const RecordVisitor& visit) const;

    std::string scanId_;
    ScanParallelism parallelism_;
    ScanWalker walker_;
    ScanSkipList skip_;
    ScanProgressHandler progress_;
};

}  // namespace velmora
