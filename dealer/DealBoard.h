#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dealer/DealerEffect.h"
#include "dealer/DealingSettings.h"
#include "dealer/DealingWindowState.h"
#include "dealer/MachineConversation.h"
#include "dealer/PocketTable.h"

namespace tarvo {

// The conversation with the machine for one board: open the port when needed, start the
// machine, send the 52 pocket codes, then follow the replies card by card through retries and
// operator dialogs until the board is dealt or has failed. A failed board always sends CmdStop.
class DealBoard {
  public:
    DealBoard(DealingWindowState& window, const DealingSettings& settings)
        : window_(window), settings_(settings) {}

    // Refuses, before anything is sent, a board whose pocket table is incomplete.
    void start(const PocketTable& pockets, int boardNumber, DealerTime now, DealerEffects& out);
    void portOpened(bool ok, DealerTime now, DealerEffects& out);
    void takeByte(std::uint8_t byte, DealerTime now, DealerEffects& out);
    void answered(int button, DealerTime now, DealerEffects& out);
    void stopRequested(DealerTime now, DealerEffects& out);
    void lineLost(DealerTime now, DealerEffects& out);
    void writeFailed(DealerTime now, DealerEffects& out);
    void tick(DealerTime now, DealerEffects& out);
    std::optional<DealerTime> deadline() const;

    bool running() const { return phase_ != Phase::Idle && phase_ != Phase::Ended; }
    // Waiting for the ready reply or dealing: the next byte from the machine is for us.
    bool takingBytes() const {
        return phase_ == Phase::WaitingForReady || phase_ == Phase::Dealing;
    }
    bool refused() const { return refused_; }
    // The last board failed because the operator (or the pedal) asked to stop.
    bool stopped() const { return stopped_; }
    int number() const { return number_; }

  private:
    enum class Phase {
        Idle,
        OpeningPort,
        PortErrorBox,
        WaitingForReady,
        Dealing,
        NoCardBoxDialog,
        RecoverableDialog,
        WrongCardBox,
        Ended
    };

    void OpenMachinePort(DealerTime now, DealerEffects& out);
    void startMachine(DealerTime now, DealerEffects& out);
    void takeReady(std::uint8_t byte, DealerTime now, DealerEffects& out);
    void takeReply(std::uint8_t byte, DealerTime now, DealerEffects& out);
    void retryOrAsk(std::uint8_t reply, DealerEffects& out);
    void answerNoCardBox(int button, DealerEffects& out);
    void answerRecoverable(int button, DealerEffects& out);
    void backToDealing(DealerTime now, DealerEffects& out);
    void ask(Phase phase, DialogRequest dialog, DealerEffects& out);

    void send(std::uint8_t byte, DealerEffects& out);
    void sendContinue(DealerEffects& out);
    void sendUnknownToNorth(DealerEffects& out);
    void sendStop(DealerEffects& out);
    void fail(DealerEffects& out);
    void failWith(const std::string& status, DealerEffects& out);
    void succeed(DealerEffects& out);
    void ended(BoardOutcome outcome, DealerEffects& out);
    void finishMiscounted(const std::string& summary, DealerEffects& out);
    void countCard(std::uint8_t pocket, DealerEffects& out);

    DealingWindowState& window_;
    const DealingSettings& settings_;
    Phase phase_ = Phase::Idle;
    PocketTable pockets_;
    int number_ = 0;
    bool refused_ = false;
    bool lineLost_ = false;
    bool stopped_ = false;
    std::string asked_;  // title of the box put to the operator
    std::uint8_t faultReply_ = 0;
    DealerTime readyDeadline_{};
    DealerTime lastHeard_{};
};

}  // namespace tarvo
