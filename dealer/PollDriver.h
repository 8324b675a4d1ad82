#pragma once

#include <array>
#include <cstdint>

#include "dealer/MachineConversation.h"
#include "dealer/OperatorPanel.h"
#include "dealer/SerialLayer.h"

namespace tarvo {
class OperatorInput;
}

namespace tarvo {

// Runs a machine conversation over the serial layer with poll(): it sleeps in poll on the
// port and the interrupt descriptor until a byte comes, the operator interrupts or the
// conversation's deadline passes, so waiting costs no CPU and each byte is acted on at once.
// The port it opens stays open between runs until a conversation asks to close it.
// A command that cannot be written in its time limit (line held by XOFF, or Ctrl+C during the
// wait) is not retried: the commands and boxes after it are dropped and the conversation is
// told, so that the board fails and its stop goes out (output resumed first).
class PollDriver {
  public:
    // `interruptFd`, when not -1, is a descriptor that turns readable when the operator asks
    // to stop; the driver drains it.
    PollDriver(SerialLayer& serial, OperatorPanel& panel, int interruptFd = -1)
        : serial_(serial), panel_(panel), interruptFd_(interruptFd) {}
    ~PollDriver();
    PollDriver(const PollDriver&) = delete;
    PollDriver& operator=(const PollDriver&) = delete;

    // Acts on `effects`, then feeds the conversation until it is no longer busy.
    void run(MachineConversation& conversation, DealerEffects effects);
    // Acts on effects of a conversation that needs no waiting (navigation, closing).
    void apply(MachineConversation& conversation, DealerEffects effects);

    int machinePort() const { return machinePort_; }
    // Also watches the operator's keys while waiting: Esc asks to stop.
    void watchKeys(OperatorInput* keys) { keys_ = keys; }

  private:
    void act(MachineConversation& conversation, DealerEffect& effect);
    void openPort(MachineConversation& conversation, const OpenPort& request);
    void closePort();
    bool send(std::uint8_t byte);
    void reportWriteFailure(MachineConversation& conversation);
    bool interruptPending() const;
    void waitOnce(MachineConversation& conversation);
    void readPort(MachineConversation& conversation, short events);
    bool drainInterrupt();

    SerialLayer& serial_;
    OperatorPanel& panel_;
    int interruptFd_;
    int machinePort_ = 0;  // MachinePort: the handle PortOpen gave, or its failure code
    bool lineUp_ = false;
    OperatorInput* keys_ = nullptr;
    int depth_ = 0;             // nesting of apply()
    bool writeFailed_ = false;  // a write failed; sends and boxes are dropped until told
    bool interrupted_ = false;  // ... because Ctrl+C cut its wait short
    std::array<std::uint8_t, 256> portBuffer_{};
};

}  // namespace tarvo
