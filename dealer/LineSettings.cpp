#include "dealer/LineSettings.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "dealer/MachineCodes.h"
#include "dealer/PortErrorText.h"

namespace tarvo {

namespace {

speed_t speedOf(int baud) {
    switch (baud) {
        case 110:
            return B110;
        case 300:
            return B300;
        case 600:
            return B600;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream in(text);
    std::string field;
    while (std::getline(in, field, ',')) {
        std::string trimmed;
        for (char c : field)
            if (!std::isspace(static_cast<unsigned char>(c)))
                trimmed += c;
        fields.push_back(trimmed);
    }
    return fields;
}

bool readNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 7)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

int LineSettings::parseMode(const std::string& modeString) {
    auto colon = modeString.find(':');
    if (colon == std::string::npos)
        return kPortBadDefaults;
    std::vector<std::string> fields = fieldsOf(modeString.substr(colon + 1));
    if (fields.size() != 4)
        return kPortBadDefaults;
    if (!readNumber(fields[0], baud) || speedOf(baud) == B0)
        return kPortBaudRateError;
    if (fields[1].size() != 1 || std::string("neoms").find(static_cast<char>(
                                     std::tolower(fields[1][0]))) == std::string::npos) {
        return kPortBadDefaults;
    }
    parity = static_cast<char>(std::tolower(fields[1][0]));
    if (!readNumber(fields[2], dataBits) || dataBits < 5 || dataBits > 8) {
        return kPortByteSizeError;
    }
    if (!readNumber(fields[3], stopBits) || stopBits < 1 || stopBits > 2) {
        return kPortBadDefaults;
    }
    return 1;
}

void LineSettings::setHandshake(int mode, int receiveBufferSize) {
    handshake = mode >= 1 && mode <= 3 ? static_cast<Handshake>(mode) : Handshake::None;
    bool xonXoff = handshake == Handshake::XonXoff;
    xonChar = xonXoff ? kXon : 0;
    xoffChar = xonXoff ? kXoff : 0;
    xonLim = xonXoff ? receiveBufferSize / 2 : 0;
    xoffLim = xonXoff ? receiveBufferSize / 4 : 0;
}

bool LineSettings::applyTo(termios& tio) const {
    speed_t speed = speedOf(baud);
    if (speed == B0)
        return false;
    cfmakeraw(&tio);
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (dataBits) {
        case 5:
            tio.c_cflag |= CS5;
            break;
        case 6:
            tio.c_cflag |= CS6;
            break;
        case 7:
            tio.c_cflag |= CS7;
            break;
        default:
            tio.c_cflag |= CS8;
            break;
    }
    if (parity == 'e')
        tio.c_cflag |= PARENB;
    if (parity == 'o')
        tio.c_cflag |= PARENB | PARODD;
    if (stopBits == 2)
        tio.c_cflag |= CSTOPB;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (handshake == Handshake::XonXoff) {
        tio.c_iflag |= IXON | IXOFF;
        tio.c_cc[VSTART] = xonChar;
        tio.c_cc[VSTOP] = xoffChar;
    }
    if (handshake == Handshake::CtsRts)
        tio.c_cflag |= CRTSCTS;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return true;
}

}  // namespace tarvo
