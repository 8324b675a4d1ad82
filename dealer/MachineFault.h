#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvo {

// A fault the virtual machine plays at one card of one board:
//   "CODE@CARD[xTIMES][/BOARD]"  reply CODE instead of card CARD, TIMES times in a row
//   "silence@CARD", "garbage@CARD", "extra@CARD", "exit@CARD"  fall silent, send bytes that
//   mean nothing, report card CARD twice, or vanish (the pseudo-terminal closes);
//   "xoff@CARD"  a stray XOFF ahead of that card's reply, never followed by XON.
// CARD 0 is the ready reply; BOARD counts the boards the machine was started for, from 1.
struct MachineFault {
    enum class Kind { Reply, Silence, Garbage, ExtraCard, Exit, Xoff };

    Kind kind = Kind::Reply;
    std::uint8_t reply = 0;
    int card = 0;
    int times = 1;
    int board = 1;

    // Nothing when the text is not a fault.
    static std::optional<MachineFault> parse(const std::string& text);
};

}  // namespace tarvo
