#include "dealer/SerialLayer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <regex>

#include "dealer/PortErrorText.h"

namespace tarvo {

namespace {

std::string deviceNameOf(const std::string& modeString) {
    return modeString.substr(0, modeString.find(':'));
}

std::string trimmedRight(const std::string& text) {
    auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void setModemLines(int fd, bool on) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &lines);  // a pseudo-terminal has no modem lines
}

// Gives unsent output up to a second, then drops it: close() itself would wait for a held
// line for as long as the driver's closing wait.
// Output stopped by an XOFF from the device restarts only through a stop and start of our own.
bool resumeOutput(int fd) {
    return tcflow(fd, TCOOFF) == 0 && tcflow(fd, TCOON) == 0;
}

void drainBriefly(int fd) {
    resumeOutput(fd);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    int queued = 0;
    while (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // Only what is still queued is dropped: a pseudo-terminal's flush would also
            // take what the other end has not read yet.
            tcflush(fd, TCOFLUSH);
            return;
        }
        usleep(10'000);
    }
}

}  // namespace

std::optional<std::string> SerialLayer::devicePathOf(const std::string& deviceName) const {
    static const std::regex comName("com([0-9]+)", std::regex::icase);
    std::smatch match;
    if (std::regex_match(deviceName, match, comName)) {
        return directory_.devicePath(std::stoi(match[1].str()));
    }
    return deviceName;
}

int SerialLayer::PortOpen(const std::string& modeString, int receiveBufferSize,
                          int transmitBufferSize) {
    std::string deviceName = deviceNameOf(modeString);
    int slotNumber = PortTable::slotNumberOf(deviceName);
    if (diagnostics_) {
        reports_.diagnosticStop("mode string = " + trimmedRight(modeString) + " port = " +
                                deviceName + " portindex = " + std::to_string(slotNumber));
    }
    int fd = -1;
    if (auto path = devicePathOf(deviceName); path && !path->empty()) {
        fd = open(path->c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            fd = -1;
        }
    }
    if (diagnostics_) {
        reports_.diagnosticStop(" Just tried to create file. Result = " +
                                std::to_string(static_cast<std::uint32_t>(fd)) + " " + deviceName);
    }
    if (fd < 0) {
        report(" Opening port ", kPortBadId, modeString);
        return kPortBadId;
    }
    // Another process opening the device now fails even without the lock.
    ioctl(fd, TIOCEXCL);
    PortSlot& slot = table_.slot(slotNumber);
    slot.handle = fd;
    slot.isOpen = 1;
    slot.receiveBufferSize = receiveBufferSize;
    slot.transmitBufferSize = transmitBufferSize;
    int configured = PortConfigure(modeString);
    monitor_.openIfListening();
    return configured == 1 ? fd : configured;
}

int SerialLayer::PortConfigure(const std::string& modeString) {
    int slotNumber = PortTable::slotNumberOf(deviceNameOf(modeString));
    PortSlot& slot = table_.slot(slotNumber);
    LineSettings settings = slot.lineSettings;
    int built = settings.parseMode(modeString);
    settings.setHandshake(0, slot.receiveBufferSize);
    slot.lineSettings = settings;
    if (built != 1) {
        report(" Building DCB ", built, modeString);
        closeSlot(slotNumber);
        return built;
    }
    termios tio{};
    if (tcgetattr(slot.handle, &tio) != 0 || !settings.applyTo(tio) ||
        tcsetattr(slot.handle, TCSANOW, &tio) != 0) {
        report(" Setting Comm ", kPortHardwareError, modeString);
        closeSlot(slotNumber);
        return kPortHardwareError;
    }
    setModemLines(slot.handle, true);
    tcflush(slot.handle, TCIOFLUSH);
    return 1;
}

int SerialLayer::PortSetHandshake(int handle, int mode) {
    int slotNumber = table_.openSlotOf(handle);
    if (slotNumber == 0)
        return kPortBadId;
    PortSlot& slot = table_.slot(slotNumber);
    LineSettings settings = slot.lineSettings;
    settings.setHandshake(mode, slot.receiveBufferSize);
    slot.lineSettings = settings;
    termios tio{};
    if (tcgetattr(handle, &tio) != 0 || !settings.applyTo(tio) ||
        tcsetattr(handle, TCSANOW, &tio) != 0) {
        reports_.errorBox("Error",
                          "Error " + PortErrorText(kPortHardwareError) + " Setting Hand Shaking ");
        return kPortHardwareError;
    }
    // Handshake modes leave DTR and RTS inactive unless they drive them.
    setModemLines(handle, false);
    return 1;
}

int SerialLayer::PortRead(int handle, std::span<std::uint8_t> buffer, int count) {
    std::size_t wanted = count <= 0 ? buffer.size() : std::min<std::size_t>(count, buffer.size());
    std::fill(buffer.begin(), buffer.end(), ' ');
    int slotNumber = table_.openSlotOf(handle);
    if (slotNumber == 0)
        return 0;
    ssize_t got = read(handle, buffer.data(), wanted);
    int bytes = got > 0 ? static_cast<int>(got) : 0;
    monitor_.report(slotNumber, 'R', buffer.first(static_cast<std::size_t>(bytes)));
    return bytes;
}

int SerialLayer::PortWrite(int handle, std::span<const std::uint8_t> buffer, int count) {
    std::size_t length = buffer.size();
    if (count <= 0) {
        while (length > 0 && buffer[length - 1] == ' ')
            --length;
    } else {
        length = std::min<std::size_t>(count, buffer.size());
    }
    int slotNumber = table_.openSlotOf(handle);
    if (slotNumber == 0)
        return 0;
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(1000 + 1000 * length);
    std::size_t written = 0;
    int error = 0;
    while (written < length) {
        ssize_t n = write(handle, buffer.data() + written, length - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            error = errno;
            break;
        }
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            error = ETIMEDOUT;
            break;
        }
        std::array<pollfd, 2> waiting{{{handle, POLLOUT, 0}, {writeInterrupt_, POLLIN, 0}}};
        poll(waiting.data(), writeInterrupt_ >= 0 ? 2 : 1, static_cast<int>(left));
        if (writeInterrupt_ >= 0 && waiting[1].revents != 0) {
            error = EINTR;
            break;
        }
    }
    if (error != 0 && diagnostics_) {
        reports_.diagnosticStop(" error = " + std::to_string(error) + " result = " +
                                std::to_string(written) + " message" + std::strerror(error));
    }
    monitor_.report(slotNumber, 'W', buffer.first(written));
    return static_cast<int>(written);
}

void SerialLayer::PortClose(int handle) {
    bool closed = false;
    for (int n = 1; n <= PortTable::kSlots; ++n) {
        PortSlot& slot = table_.slot(n);
        if (!slot.isOpen || slot.handle != handle)
            continue;
        if (!closed) {
            drainBriefly(handle);
            ioctl(handle, TIOCNXCL);
            close(handle);
            closed = true;
        }
        slot.isOpen = 0;
    }
}

bool SerialLayer::PortResume(int handle) {
    if (table_.openSlotOf(handle) == 0)
        return false;
    return resumeOutput(handle);
}

int SerialLayer::descriptor(int handle) const {
    return table_.openSlotOf(handle) != 0 ? handle : -1;
}

void SerialLayer::closeSlot(int slotNumber) {
    PortSlot& slot = table_.slot(slotNumber);
    if (!slot.isOpen)
        return;
    PortClose(slot.handle);
}

void SerialLayer::report(const std::string& what, int code, const std::string& modeString) {
    reports_.errorBox("Error", "Error " + PortErrorText(code) + what + modeString);
}

}  // namespace tarvo
