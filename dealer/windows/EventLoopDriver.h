#pragma once

#include <QObject>

#include <array>
#include <cstdint>

#include "dealer/MachineConversation.h"
#include "dealer/OperatorPanel.h"
#include "dealer/SerialLayer.h"

class QSocketNotifier;
class QTimer;

namespace tarvo {

// Runs a machine conversation from the window's event loop: a socket notifier on the port wakes
// it for each reply and a single-shot timer for the conversation's deadline, so the GUI thread
// never waits on the machine. While an operator box is open the port is not read; what arrives
// meanwhile is read when the box closes. Bytes that arrive when no board is being dealt are
// dropped, and whatever is still waiting on the port is discarded before every start byte.
class EventLoopDriver : public QObject {
    Q_OBJECT

  public:
    EventLoopDriver(SerialLayer& serial, MachineConversation& conversation, OperatorPanel& panel,
                    QObject* parent = nullptr);
    ~EventLoopDriver() override;

    // Acts on `effects` in order, then waits (in the event loop) for what comes next.
    void apply(DealerEffects effects);
    // A command outside the conversation, such as the stop sent when the window closes.
    void send(std::uint8_t byte);
    void closePort();
    bool portUp() const { return machinePort_ >= 1; }
    bool inDialog() const { return dialogDepth_ > 0; }
    // The window is closing: the conversation is dropped where it stands. The answer of a box
    // still open is not passed on, and nothing read or timed afterwards is acted on.
    void abandon();
    bool abandoned() const { return abandoned_; }

  signals:
    // A batch of effects has been acted on; the conversation may have changed state.
    void settled();

  private:
    void act(DealerEffect& effect);
    void openPort(const OpenPort& request);
    void discardWaitingInput();
    void readPort();
    void deadlinePassed();
    void rearm();

    SerialLayer& serial_;
    MachineConversation& conversation_;
    OperatorPanel& panel_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* deadlineTimer_;
    int machinePort_ = 0;  // MachinePort: the handle PortOpen gave, or its failure code
    bool lineUp_ = false;
    int depth_ = 0;
    int dialogDepth_ = 0;
    bool abandoned_ = false;
    std::array<std::uint8_t, 256> portBuffer_{};
};

}  // namespace tarvo
