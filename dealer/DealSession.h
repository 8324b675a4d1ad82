#pragma once

#include <deque>

#include "dealer/BoardNavigator.h"
#include "dealer/DealBoard.h"
#include "dealer/DealingSettings.h"
#include "dealer/DealingWindowState.h"
#include "dealer/MachineConversation.h"
#include "dealer/PocketTable.h"

namespace tarvo {

// One dealing window's work with the machine: the board shown, its pocket table, and the two
// ways to deal it: DealOneOnly, or DealFromHere, the run that deals board after board, waiting
// between boards for a new card box (reply 12) or the foot pedal (reply 11).
class DealSession : public MachineConversation {
  public:
    DealSession(const DealingSettings& settings, BoardNavigator& boards);

    // How the last DealOneOnly or DealFromHere ended: a run is Dealt only when the whole set
    // was dealt.
    enum class Outcome { None, Dealt, Failed, Stopped, MachineLost };

    const DealingWindowState& window() const { return window_; }

    Outcome outcome() const { return outcome_; }
    const PocketTable& pocketTable() const { return pockets_; }

    // Rebuilds the pocket table from the current board and reports the board shown.
    DealerEffects DrawHands();
    DealerEffects NextBoard();
    DealerEffects PreviousBoard();
    DealerEffects FirstBoard();
    DealerEffects LastBoard();

    DealerEffects DealOneOnly(DealerTime now);
    DealerEffects DealFromHere(DealerTime now);
    // The window closes: the port is closed if the window still has it open.
    DealerEffects closeWindow();

    DealerEffects portOpened(bool ok, DealerTime now) override;
    DealerEffects bytesReceived(std::span<const std::uint8_t> bytes, DealerTime now) override;
    DealerEffects answered(int button, DealerTime now) override;
    DealerEffects stopRequested(DealerTime now) override;
    DealerEffects lineLost(DealerTime now) override;
    DealerEffects tick(DealerTime now) override;
    DealerEffects writeFailed(DealerTime now) override;
    std::optional<DealerTime> deadline() const override;
    bool busy() const override { return phase_ != Phase::Idle; }

  private:
    enum class Phase { Idle, OneOnly, RunDealing, RunWaitingForBox };

    void drawHands(DealerEffects& out);
    void startBoard(DealerTime now, DealerEffects& out);
    void afterBoard(DealerTime now, DealerEffects& out);
    void afterOneOnly(DealerEffects& out);
    void afterRunBoard(DealerTime now, DealerEffects& out);
    void takePending(DealerTime now, DealerEffects& out);
    void takeWaitingByte(std::uint8_t byte, DealerTime now, DealerEffects& out);
    void endWait(DealerTime now, DealerEffects& out);
    void wholeSetDealt(DealerEffects& out);
    void sendStop(DealerEffects& out);
    void closePort(DealerEffects& out);
    void endRun(DealerEffects& out);
    Outcome failedBoardOutcome() const;

    const DealingSettings& settings_;
    BoardNavigator& boards_;
    DealingWindowState window_;
    PocketTable pockets_;
    DealBoard board_;
    Phase phase_ = Phase::Idle;
    Outcome outcome_ = Outcome::None;
    bool firstBoardOfRun_ = false;
    bool stopRun_ = false;
    bool lineLost_ = false;
    std::deque<std::uint8_t> pending_;
};

}  // namespace tarvo
