#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dealer/DealFile.h"
#include "dealer/MachineConversation.h"
#include "dealer/MachineFault.h"

namespace tarvo {

struct VirtualMachineOptions {
    std::chrono::milliseconds pace{25};        // between two cards
    std::chrono::milliseconds boxPause{1000};  // from the end of a board to the box signal
    int boxes = 0;  // after this many boards the pedal is pressed with an empty hopper; 0: never
    std::vector<MachineFault> faults;
    std::vector<FileBoard> expected;  // boards to check each received pocket table against
    // The board the program says it sends next, set from the program's thread; while it holds a
    // board number, a deal is checked against that board of `expected` instead of the next in
    // order (a program may start a run anywhere, or deal one board again).
    std::shared_ptr<std::atomic<int>> announced;
    unsigned seed = std::random_device{}();
};

// The dealing machine as a conversation without I/O: it takes the program's bytes and the
// passing of time and says what bytes it sends back, card by card at its pace. Bar-coded cards
// come from the hopper in random order, standard cards in collation order.
class VirtualMachine {
  public:
    struct Output {
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> log;
        bool vanish = false;
    };

    explicit VirtualMachine(VirtualMachineOptions options);

    void received(std::uint8_t byte, DealerTime now, Output& out);
    void tick(DealerTime now, Output& out);
    std::optional<DealerTime> deadline() const;

    int boardsStarted() const { return boardsStarted_; }
    int boardsFinished() const { return boardsFinished_; }
    int mismatches() const { return mismatches_; }

  private:
    enum class State { Idle, AwaitCardType, AwaitCodes, Dealing, Halted, Stuck, BoxPause, Silent };

    void startBoard(std::uint8_t cardType, DealerTime now, Output& out);
    void takeCode(std::uint8_t code, DealerTime now, Output& out);
    void checkDeal(Output& out);
    void dealNextCard(DealerTime now, Output& out);
    bool playFault(int card, DealerTime now, Output& out);
    void halt(std::uint8_t reply, int repeats, Output& out);
    void takeWhileHalted(std::uint8_t byte, DealerTime now, Output& out);
    void finishBoard(DealerTime now, Output& out);
    void deliver(int card, Output& out);
    void garbage(Output& out);

    VirtualMachineOptions options_;
    std::mt19937 random_;
    State state_ = State::Idle;
    DealerTime due_{};
    std::vector<std::uint8_t> codes_;
    std::vector<int> hopper_;
    std::size_t nextCard_ = 0;
    std::vector<bool> faultPlayed_;
    std::uint8_t haltReply_ = 0;
    int repeatsLeft_ = 0;
    bool toNorth_ = false;
    bool hopperEmpty_ = false;
    std::array<int, 5> delivered_{};
    int boardsStarted_ = 0;
    int boardsFinished_ = 0;
    int mismatches_ = 0;
};

}  // namespace tarvo
