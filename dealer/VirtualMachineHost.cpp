#include "dealer/VirtualMachineHost.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace tarvo {

VirtualMachineHost::VirtualMachineHost(VirtualMachineOptions options)
    : machine_(std::move(options)) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    std::array<char, 128> name{};
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 ||
        ptsname_r(master_, name.data(), name.size()) != 0) {
        std::string reason = std::strerror(errno);
        closeTerminal();
        throw std::runtime_error("no pseudo-terminal: " + reason);
    }
    devicePath_ = name.data();
    slave_ = open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ >= 0) {
        termios tio{};
        tcgetattr(slave_, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave_, TCSANOW, &tio);
    }
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

VirtualMachineHost::~VirtualMachineHost() {
    closeTerminal();
    if (stopFd_ >= 0)
        close(stopFd_);
}

void VirtualMachineHost::stop() {
    std::uint64_t one = 1;
    [[maybe_unused]] auto written = write(stopFd_, &one, sizeof one);
}

void VirtualMachineHost::run(const Log& log) {
    serve(log);
    closeTerminal();
}

void VirtualMachineHost::serve(const Log& log) {
    std::array<std::uint8_t, 256> buffer{};
    while (master_ >= 0) {
        std::array<pollfd, 2> fds{{{master_, POLLIN, 0}, {stopFd_, POLLIN, 0}}};
        int timeout = -1;
        if (auto due = machine_.deadline()) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - DealerClock::now());
            timeout = left.count() < 0 ? 0 : static_cast<int>(left.count());
        }
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0)
            return;
        VirtualMachine::Output out;
        if (fds[0].revents & POLLIN) {
            ssize_t got = read(master_, buffer.data(), buffer.size());
            for (ssize_t i = 0; i < got; ++i)
                machine_.received(buffer[i], DealerClock::now(), out);
        }
        machine_.tick(DealerClock::now(), out);
        flush(out, log);
        if (out.vanish)
            return;
    }
}

void VirtualMachineHost::flush(VirtualMachine::Output& out, const Log& log) {
    for (const auto& line : out.log)
        log(line);
    std::size_t sent = 0;
    while (sent < out.bytes.size()) {
        ssize_t n = write(master_, out.bytes.data() + sent, out.bytes.size() - sent);
        if (n <= 0) {
            if (errno != EAGAIN && errno != EINTR)
                return;
            pollfd writable{master_, POLLOUT, 0};
            poll(&writable, 1, 100);
            continue;
        }
        sent += static_cast<std::size_t>(n);
    }
}

void VirtualMachineHost::closeTerminal() {
    if (slave_ >= 0)
        close(slave_);
    if (master_ >= 0)
        close(master_);
    slave_ = master_ = -1;
}

}  // namespace tarvo
