#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/Result.h"
#include "hands/DoubleDummyResult.h"
#include "hands/DoubleDummySolver.h"

namespace tarvo {

class Store;

struct BoardFailure {
    int board = 0;
    std::string reason;
};

struct AnalysisOutcome {
    int boards = 0;  // boards of the event
    int solved = 0;  // solved and stored by this run
    int known = 0;   // already stored before
    std::vector<BoardFailure> failures;
    bool cancelled = false;  // stopped early; the batches finished before are stored
};

// Solves the double-dummy table and par of the boards of an event that have no current result
// and stores each batch as soon as it is solved: a cancelled or crashed run keeps the boards
// already done, a board the solver fails on is reported and the others are kept. Runs on the
// caller's thread (a worker, in a window) with the caller's store connection; DDS spreads each
// batch over its own threads.
class DoubleDummyAnalyser {
  public:
    // Boards done and total, after each batch (and once before the first); false stops the run.
    using Progress = std::function<bool(int done, int total)>;

    DoubleDummyAnalyser(Store& store, DoubleDummySolver& solver) : store_(store), solver_(solver) {}

    // Boards `first` to `last` only (by number); the default takes them all.
    Result<AnalysisOutcome> analyse(std::int32_t event, const Progress& progress = {},
                                    int first = 1, int last = kLastBoard);

    static constexpr int kLastBoard = 1 << 30;

    // The stored results of the event that belong to its current deals, by board.
    static std::map<int, BoardResult> storedResults(Store& store, std::int32_t event);
    // How many boards of the event (of `first` to `last`) have no current result.
    static int missingCount(Store& store, std::int32_t event, int first = 1,
                            int last = kLastBoard);

  private:
    Store& store_;
    DoubleDummySolver& solver_;
};

}  // namespace tarvo
