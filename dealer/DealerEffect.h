#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "data/Hand.h"

namespace tarvo {

// A box put to the operator. The answer is the number of the button pressed (1 upwards), or 0
// when the box was closed without a button. `buttons` keep their "&" key marks.
struct DialogRequest {
    enum class Icon { None, Warning };

    std::string title;
    std::string text;  // "|" starts a new line
    std::vector<std::string> buttons{"OK"};
    int defaultButton = 1;
    Icon icon = Icon::None;

    friend bool operator==(const DialogRequest&, const DialogRequest&) = default;
};

// The answer of a panel that has nobody to ask any more (its input has ended): the box's
// board fails instead of waiting or repeating a default answer for ever.
inline constexpr int kNobodyAnswers = -1;

// What the machine conversation asks of its driver. Each is acted on in the order given.
struct SendByte {
    std::uint8_t byte;
    friend bool operator==(const SendByte&, const SendByte&) = default;
};
struct StatusChanged {
    std::string text;
    friend bool operator==(const StatusChanged&, const StatusChanged&) = default;
};
struct SummaryChanged {
    std::string text;
    friend bool operator==(const SummaryChanged&, const SummaryChanged&) = default;
};
struct CounterChanged {
    Seat seat;
    int value;
    friend bool operator==(const CounterChanged&, const CounterChanged&) = default;
};
// Ask the operator; the conversation waits for answered().
struct AskOperator {
    DialogRequest dialog;
    friend bool operator==(const AskOperator&, const AskOperator&) = default;
};
// Open the port by this mode string (and set XON/XOFF flow control when `handshake`); the
// conversation waits for portOpened().
struct OpenPort {
    std::string modeString;
    bool handshake;
    friend bool operator==(const OpenPort&, const OpenPort&) = default;
};
struct ClosePort {
    friend bool operator==(const ClosePort&, const ClosePort&) = default;
};
// Another board is now the current one (its hands are to be drawn).
struct BoardShown {
    int number;
    friend bool operator==(const BoardShown&, const BoardShown&) = default;
};
// How a board ended: dealt, failed, stopped by the operator, refused before anything was
// sent, or lost with the machine.
enum class BoardOutcome { Dealt, Failed, Stopped, Refused, MachineLost };
struct BoardEnded {
    int number;
    bool dealt;
    BoardOutcome outcome = BoardOutcome::Failed;
    std::array<int, 4> counters{};  // the final counters, in record seat order
    friend bool operator==(const BoardEnded&, const BoardEnded&) = default;
};

using DealerEffect = std::variant<SendByte, StatusChanged, SummaryChanged, CounterChanged,
                                  AskOperator, OpenPort, ClosePort, BoardShown, BoardEnded>;
using DealerEffects = std::vector<DealerEffect>;

}  // namespace tarvo
