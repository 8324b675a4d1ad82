#pragma once

#include <cstdint>
#include <string>

namespace tarvo {

// Command bytes sent to the dealing machine; every command is one byte.
inline constexpr std::uint8_t CmdPocketSouth = 0x01;
inline constexpr std::uint8_t CmdPocketWest = 0x02;
inline constexpr std::uint8_t CmdPocketEast = 0x03;
inline constexpr std::uint8_t CmdPocketNorth = 0x04;
inline constexpr std::uint8_t CmdBarCoded = 0x05;
inline constexpr std::uint8_t CmdStandard = 0x07;
inline constexpr std::uint8_t CmdContinue = 0x08;
inline constexpr std::uint8_t CmdStop = 0x09;
inline constexpr std::uint8_t CmdUnknownToNorth = 0x0B;
inline constexpr std::uint8_t CmdStart = 0x11;

// Reply bytes the machine sends back.
inline constexpr std::uint8_t ReplyBoardFinished = 10;
inline constexpr std::uint8_t ReplyPedal = 11;
inline constexpr std::uint8_t ReplyGoOn = 12;
inline constexpr std::uint8_t ReplyReady = 18;

// XON/XOFF of the line's flow control; the machine never uses them as replies.
inline constexpr std::uint8_t kXon = 0x11;
inline constexpr std::uint8_t kXoff = 0x13;

inline constexpr int kMachineBufferSize = 1024;

// "Com1:19200,n,8,1" for port 1.
inline std::string machineModeString(int serialPort) {
    return "Com" + std::to_string(serialPort) + ":19200,n,8,1";
}

}  // namespace tarvo
