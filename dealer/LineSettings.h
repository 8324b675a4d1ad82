#pragma once

#include <termios.h>

#include <cstdint>
#include <string>

namespace tarvo {

// The line settings of one port: what the mode string gives ("19200,n,8,1") and the flow
// control PortSetHandshake adds.
struct LineSettings {
    enum class Handshake { None = 0, XonXoff = 1, DsrDtr = 2, CtsRts = 3 };

    int baud = 0;
    char parity = 'n';  // n, e, o, m, s
    int dataBits = 0;
    int stopBits = 0;
    Handshake handshake = Handshake::None;
    std::uint8_t xonChar = 0;
    std::uint8_t xoffChar = 0;
    int xonLim = 0;
    int xoffLim = 0;

    // Reads the settings after the device name ("Com1:19200,n,8,1"). Returns 1, or the
    // result code of what is wrong (bad baud rate, bad byte size, bad defaults).
    int parseMode(const std::string& modeString);
    // Flow control as handshake mode 1..3; any other mode turns it off.
    void setHandshake(int mode, int receiveBufferSize);
    // Raw, non-blocking-read terminal settings for these values; false for a baud rate the
    // platform has no speed for.
    bool applyTo(termios& tio) const;
};

}  // namespace tarvo
