#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "data/DealLog.h"
#include "data/Event.h"
#include "data/FileError.h"
#include "data/Hand.h"

namespace tarvo {

class DealingWindowState;

// Writes the DealLog.txt line of every board a dealing session ends (DealSession::onBoardEnded):
// the time, event, board, the deal's fingerprint, the final counters and the outcome, and the
// machine it was dealt on.
class BoardLogger {
  public:
    // `machine` names where the boards go: "machine /dev/ttyUSB0", "virtual machine".
    BoardLogger(const std::filesystem::path& dataFolder, Event event, std::string machine)
        : log_(dataFolder), event_(std::move(event)), machine_(std::move(machine)) {}

    void boardEnded(const Hand& board, const DealingWindowState& window, bool stopped);
    // The last line that could not be written, if any.
    const std::optional<FileError>& failure() const { return failure_; }
    void setMachine(std::string machine) { machine_ = std::move(machine); }

  private:
    DealLog log_;
    Event event_;
    std::string machine_;
    std::optional<FileError> failure_;
};

}  // namespace tarvo
